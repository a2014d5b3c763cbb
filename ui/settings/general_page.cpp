/*
 * Builds the general page from the connection controls, six framed settings and the telephone
 * list, and moves their values between the boxes and GeneralSettings. LoadData and StoreData do
 * not convert anything themselves: they pass a GeneralPageTexts through GeneralPageFromStore and
 * GeneralPageToStore, with the telephone entries coming from and going to the list editor. The SMS
 * centre is kept as the text of SMSCBox alone; its four radio buttons only fill or unlock that
 * box. Form_Load does the first load and starts the connection panel, whose timers then run on
 * their own.
 */
#include "settings/general_page.h"

#include "settings/connection_panel.h"
#include "settings/phone_list.h"
#include "settings/phone_list_editor.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Makes a named box with a length limit. The limit holds for typing and for setText alike, since
// Qt cuts a longer text to maxLength.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, const char* toolTip = nullptr)
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setMaxLength(maxLength);
    if (toolTip)
        box->setToolTip(QString::fromUtf8(toolTip));
    return box;
}

} // namespace

GeneralPage::GeneralPage(ApplicationShell& shell, QWidget* parent) : ConfigPage(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("General"));

    // The files and the language, from the shell's actions.
    Toolbar = Named(new QToolBar(this), "Toolbar");
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar->addAction(shell.openAction());
    Toolbar->addAction(shell.saveAction());
    Toolbar->addSeparator();
    Toolbar->addAction(shell.languageAction());
    QVBoxLayout* layout = AddPageHeading(this, shell, QStringLiteral("General"), m_titulo, Help, Toolbar);
    layout->setSpacing(4);

    auto* columns = new QHBoxLayout;
    auto* right = new QVBoxLayout;
    m_connection = new ConnectionPanel(shell, this);
    columns->addWidget(m_connection, 0);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 0);

    // The settings beside the connection controls, the two resend boxes side
    // by side; the telephone list takes the whole width below, where it has
    // room.
    buildSettings();
    // The indices follow frameNames in buildSettings: 0 name, 1 SMS centre, 2 and 3 the resend
    // time and count, 4 own number, 5 restore text. buildSettings must have run, as the slots are
    // filled there.
    right->addWidget(m_settingsFrames[0]);
    right->addWidget(m_settingsFrames[1]);
    auto* resend = new QHBoxLayout;
    resend->addWidget(m_settingsFrames[2]);
    resend->addWidget(m_settingsFrames[3]);
    right->addLayout(resend);
    right->addWidget(m_settingsFrames[4]);
    right->addWidget(m_settingsFrames[5]);
    right->addStretch(1);
    m_phones = new PhoneListEditor(shell, this);
    layout->addWidget(m_phones, 1);

    // Keep the frames tight, the connection controls and the telephone list
    // included: the page shows whole in the smallest window.
    for (QLayout* l : findChildren<QLayout*>()) {
        // findChildren searches all levels, so this also reaches the layouts inside the panel and
        // the list editor; it must therefore run after both are built. The page's own layout is
        // left out and keeps its margins and its spacing of 4.
        if (l != layout) {
            l->setContentsMargins(4, 2, 4, 2);
            l->setSpacing(3);
        }
    }

    // Tab reaches the toolbar's buttons like any other button.
    for (QAction* action : Toolbar->actions())
        if (QWidget* button = Toolbar->widgetForAction(action); button && !action->isSeparator())
            button->setFocusPolicy(Qt::TabFocus);

    // An opened file shows its SMS-centre option and its first telephone.
    connect(&shell, &ApplicationShell::configFileOpened, this, [this] {
        // CSMCheck reads SMSCBox, so the page has to show the opened file's values before this
        // runs.
        CSMCheck();
        m_phones->selectFirstEntry();
        update();
    });
}

// Hides QObject::tr in this class; the texts go through the shell's translator.
QString GeneralPage::tr(const QString& text) const
{
    return TranslateWith(m_shell.translator(), text);
}

// ---- construction --------------------------------------------------------------

void GeneralPage::buildSettings()
{
    // The order here is shared with frameCaptions and framed in LoadText and with the layout in
    // the constructor; a frame moved in one has to move in the others.
    const char* frameNames[6] = {"FrameNombre", "FrameCSM", "FrameReenv", "FrameTRenv", "FrameOwn", "FrameRest"};
    for (int i = 0; i < 6; ++i)
        m_settingsFrames[i] = Named(new QGroupBox(this), frameNames[i]);

    NameBox = lineEdit(m_settingsFrames[0], "NameBox", DeviceNameMaxLength, "Nombre del equipo");
    (new QHBoxLayout(m_settingsFrames[0]))->addWidget(NameBox);

    auto* csm = new QGridLayout(m_settingsFrames[1]);
    auto* csmGroup = new QButtonGroup(this);
    const auto& options = SmsCentreOptions();
    for (int i = 0; i < 4; ++i) {
        CSMOptions[i] = Named(new QRadioButton(QString::fromUtf8(options[i].caption), m_settingsFrames[1]),
                              options[i].control);
        // The id equals the index in SmsCentreOptions, the same number that CSMOption_Click takes.
        csmGroup->addButton(CSMOptions[i], i);
        csm->addWidget(CSMOptions[i], 0, i);
        // clicked is not sent by setChecked, so CSMCheck can mark a button without running the
        // handler twice. The index is captured by value because the loop variable is gone when the
        // button is pressed.
        connect(CSMOptions[i], &QRadioButton::clicked, this, [this, i] { CSMOption_Click(i); });
    }
    SMSCBox = lineEdit(m_settingsFrames[1], "SMSCBox", SmsCentreMaxLength);
    csm->addWidget(SMSCBox, 1, 0, 1, 4);

    RENVT = lineEdit(m_settingsFrames[2], "RENVT", ResendMaxLength, "Tiempo entre reenvios de alarma");
    m_label3 = Named(new QLabel(m_settingsFrames[2]), "Label3");
    auto* reenv = new QHBoxLayout(m_settingsFrames[2]);
    reenv->addWidget(RENVT);
    reenv->addWidget(m_label3);
    RENVN = lineEdit(m_settingsFrames[3], "RENVN", ResendMaxLength, "Numero maximo de reenvios de alarma");
    (new QHBoxLayout(m_settingsFrames[3]))->addWidget(RENVN);

    PTLF = lineEdit(m_settingsFrames[4], "PTLF", OwnPhoneMaxLength,
                    "Numero de telefono de la tarjeta insertada en el Bravik");
    (new QHBoxLayout(m_settingsFrames[4]))->addWidget(PTLF);
    RestoreText = lineEdit(m_settingsFrames[5], "RestoreText", RestoreMessageMaxLength,
                           "Texto a pegar cuando desaparece una alarma");
    (new QHBoxLayout(m_settingsFrames[5]))->addWidget(RestoreText);

    // Texts that travel in a device statement; the SMS centre and the own
    // number must be telephone numbers as well, whether typed or read.
    for (QLineEdit* box : {NameBox, RestoreText})
        GuardDeviceFieldText(box);
    // The same guard as above with a further test on the whole text, so a text that could travel
    // in a statement is still refused when it is no telephone number.
    for (QLineEdit* box : {SMSCBox, PTLF})
        GuardDeviceFieldText(box, [](const QString& text) { return IsPhoneNumberText(text); });
    // The resend boxes turn red as soon as their text is not a number the
    // field can hold; the store keeps the last valid value.
    WatchField(RENVT, [](QStringView text) { return NumberField<int32_t>(text).verdict; });
    // The count is checked as int16_t, with 32767 as its top, while the time above is checked as
    // int32_t; the two boxes share a length limit but not a range.
    WatchField(RENVN, [](QStringView text) { return NumberField<int16_t>(text).verdict; });
}

// ---- page cycle -------------------------------------------------------------------

void GeneralPage::Form_Load()
{
    // The list editor is called on both sides of LoadData: its mask selection is loaded before the
    // entries are shown, and its own first load runs once they are there. The connection panel
    // starts its timers only after the boxes hold the stored values.
    m_phones->LoadMaskSelection();
    LoadData();
    m_connection->Form_Load();
    m_phones->Form_Load();
}

void GeneralPage::LoadText()
{
    setWindowTitle(tr(QStringLiteral("Configuracion general")));
    m_titulo->setText(tr(QStringLiteral("Configuracion de parametros generales")));
    m_connection->LoadText();

    const char* frameCaptions[6] = {"Nombre del equipo", "Centro servicio SMS", "Tiempo reenvios",
                                    "Numero reenvios",   "Numero propio",       "Texto restauracion"};
    for (int i = 0; i < 6; ++i)
        m_settingsFrames[i]->setTitle(tr(QString::fromLatin1(frameCaptions[i])));
    // Each box is named by its frame's caption, so an upload or a save can
    // name a box painted red.
    QWidget* const framed[6] = {NameBox, SMSCBox, RENVT, RENVN, PTLF, RestoreText};
    // The names are read back from the frames, so the titles must be set first; a change of
    // language then renews both together.
    for (int i = 0; i < 6; ++i)
        framed[i]->setAccessibleName(m_settingsFrames[i]->title());
    m_label3->setText(tr(QStringLiteral("Min.")));
    m_phones->LoadText();
}

bool GeneralPage::shownUnderOtherState() const
{
    // True when the connected model's IsJ400 differs from the one the texts were last made for, so
    // they have to be made again.
    return m_shownJ400 != m_shell.core().model().IsJ400;
}

void GeneralPage::LoadData()
{
    // Noted before the conversion and passed into it, so the flag always tells how the shown texts
    // were formed.
    m_shownJ400 = m_shell.core().model().IsJ400;
    const GeneralPageTexts t = GeneralPageFromStore(m_shell.store().GeneralSettings, m_shownJ400);
    NameBox->setText(t.deviceName);
    SMSCBox->setText(t.smsCentre);
    RENVT->setText(t.resendTime);
    RENVN->setText(t.resendCount);
    PTLF->setText(t.ownPhone);
    RestoreText->setText(t.restoreText);
    m_phones->showEntries(t.phoneItems);
}

void GeneralPage::StoreData()
{
    // The boxes are handed over as raw text, the resend numbers included; reading them as numbers
    // is left to GeneralPageToStore.
    GeneralPageTexts t;
    t.deviceName = NameBox->text();
    t.smsCentre = SMSCBox->text();
    t.resendTime = RENVT->text();
    t.resendCount = RENVN->text();
    t.ownPhone = PTLF->text();
    t.restoreText = RestoreText->text();
    t.phoneItems = m_phones->entries();
    GeneralPageToStore(t, m_shell.store().GeneralSettings);
}

// ---- SMS centre ---------------------------------------------------------------------

void GeneralPage::CSMOption_Click(int option)
{
    // The free choice keeps the text already in the box and opens it for typing. The other options
    // overwrite the box with their own number and lock it, so a number typed before is lost when
    // one of them is picked.
    if (option == SmsCentreOther) {
        SMSCBox->setEnabled(true);
        SMSCBox->setFocus();
        return;
    }
    // The option indexes the table directly, so it must be one of the four ids given out in
    // buildSettings.
    SMSCBox->setText(QString::fromLatin1(SmsCentreOptions()[option].number));
    SMSCBox->setEnabled(false);
}

void GeneralPage::CSMCheck()
{
    // Works back from the text to the button: a number from the table selects its option and locks
    // the box, while the free choice leaves the text as it is. The handler is called by hand
    // because setChecked does not send clicked. LoadData fills only the box, so the buttons follow
    // through this call.
    const int option = SmsCentreOptionFor(SMSCBox->text());
    CSMOptions[option]->setChecked(true);
    CSMOption_Click(option);
}

// ---- installation --------------------------------------------------------------------

GeneralPage* InstallGeneralPage(ApplicationShell& shell)
{
    // The constructor sets no frame titles and loads no stored values; LoadText and Form_Load do
    // that once the page is registered.
    auto* page = new GeneralPage(shell);
    shell.addConfigPage(NavPage::General, page);
    return page;
}
