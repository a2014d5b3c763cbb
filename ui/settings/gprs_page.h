#pragma once

#include "settings/gprs_data.h"
#include "settings/settings_page.h"

#include <array>

class QCheckBox;
class QGroupBox;

// "GPRS": the access point, the data server and the FTP server the
// datalogger uses (GprsSettings). Every field is always editable; the page
// never talks to the device.
class GprsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit GprsPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    QLineEdit* TextAPNServer = nullptr;
    QLineEdit* TextAPNPassword = nullptr;
    QLineEdit* TextAPNUserName = nullptr;
    QCheckBox* CheckMantener = nullptr;
    QCheckBox* CheckHabilGPRS = nullptr;
    QLineEdit* IPInputBox = nullptr;    // data server address
    QLineEdit* IPInputBox1 = nullptr;   // FTP server address
    QLineEdit* TextRuta = nullptr;
    QLineEdit* TextFTPUser = nullptr;
    QLineEdit* TextFTPPass = nullptr;
    // The number boxes in the order of GPRS::Number: TextAPNRetry,
    // TextAPNRetryTime, TextConTimeOut, TextPort, TextTimeout, TextFTPRetry,
    // TextFTPRetryTime.
    std::array<QLineEdit*, GPRS::NumberCount> numberBoxes{};
    QLineEdit* numberBox(GPRS::Number field) const { return numberBoxes[static_cast<int>(field)]; }

private:
    QLineEdit* addressBox(const char* name, const char* caption);
    // An address box's text into its field, unless its rule refuses it.
    static void storeAddress(const QLineEdit* box, QString& field);
    void checkNumber(GPRS::Number field);

    QGroupBox* m_frames[3] = {};   // FrameAPN, FrameGPRS, FrameFTP
    QList<std::pair<QLabel*, const char*>> m_labels;
};

// Creates the page and registers it for the tree node "GPRS".
GprsPage* InstallGprsPage(ApplicationShell& shell);
