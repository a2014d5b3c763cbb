#pragma once

#include "shell/config_page.h"

#include <array>

class ApplicationShell;
class QComboBox;
class QLabel;
class QPushButton;

// "SampleRate", the page of the flow meters' group node: the VF's flow
// sampling rate and the volume per totalizer count of every flow input.
class SampleRatePage : public ConfigPage {
    Q_OBJECT
public:
    explicit SampleRatePage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    // The page became the active window: the lists of the selected model.
    void Form_Activate();

    QLabel* Titulo = nullptr;
    QLabel* LabelFrecuencia = nullptr;
    QComboBox* ComboSampleRate = nullptr;
    QLabel* WarningMsg = nullptr;
    std::array<QLabel*, 8> LabelT{};
    std::array<QComboBox*, 8> ComboT{};
    QPushButton* Help = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The lists shown go with the model: the sampling rate on the VF, the
    // weights of its flow inputs (SampleRate::WeightedInputs).
    bool shownUnderOtherState() const override;
    void showStoreAgain() override;

private:
    ApplicationShell& m_shell;
    // As Form_Activate last laid the page out: the weights shown (and
    // stored), and whether the sampling rate was shown.
    int m_shownInputs = 0;
    bool m_shownRate = false;
};

// Creates the page and registers it for the tree's flow meter group node.
SampleRatePage* InstallSampleRatePage(ApplicationShell& shell);
