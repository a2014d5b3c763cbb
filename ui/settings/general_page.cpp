#include "settings/general_page.h"

#include "shell/main_window.h"

#include "link/comms.h"
#include "shell/alert_window.h"
#include "shell/application_shell.h"
#include "shell/language_dialog.h"
#include "shell/nav_tree_widget.h"
#include "shell/page_parts.h"
#include "shell/startup.h"
#include "shell/text_forms.h"
#include "shell/whole_row_list.h"

#include <QAction>
#include <QBrush>
#include <QKeySequence>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int CommsIntervalMs = 1000;
constexpr int AlertIntervalMs = 500;
constexpr int SignalBarMax = 32;

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, const char* toolTip = nullptr)
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setMaxLength(maxLength);
    if (toolTip)
        box->setToolTip(QString::fromUtf8(toolTip));
    return box;
}

} // namespace

GeneralPage::GeneralPage(ApplicationShell& shell, HubLink& link, PcClock& pcClock, QWidget* parent)
    : ConfigPage(parent),
      m_shell(shell),
      m_hub(link, pcClock, shell.core().prompts(), shell.core().device(), shell.core().model(), shell.translator()),
      m_alerts(std::make_unique<AlertWindow>(shell.translator()))
{
    setObjectName(QStringLiteral("General"));
    m_alerts->setWindowIcon(ProgramIcon());

    Toolbar = Named(new QToolBar(this), "Toolbar");
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    OpenAction = Toolbar->addAction(QStringLiteral("Abrir"));
    OpenAction->setData(QStringLiteral("Abrir"));
    SaveAction = Toolbar->addAction(QStringLiteral("Guardar"));
    SaveAction->setData(QStringLiteral("Guardar"));
    Toolbar->addSeparator();
    LanguageAction = Toolbar->addAction(QStringLiteral("Idioma"));
    LanguageAction->setData(QStringLiteral("Idioma"));
    QVBoxLayout* layout = AddPageHeading(this, shell, QStringLiteral("General"), m_titulo, Help, Toolbar);
    layout->setSpacing(4);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 0);

    buildHub();
    left->addWidget(m_framePort);
    left->addWidget(m_frameInfo);
    left->addWidget(AlertBut);
    left->addStretch(1);

    // The settings beside the hub, the two resend boxes side by side; the
    // telephone list takes the whole width below, where it has room.
    buildSettings();
    right->addWidget(m_settingsFrames[0]);
    right->addWidget(m_settingsFrames[1]);
    auto* resend = new QHBoxLayout;
    resend->addWidget(m_settingsFrames[2]);
    resend->addWidget(m_settingsFrames[3]);
    right->addLayout(resend);
    right->addWidget(m_settingsFrames[4]);
    right->addWidget(m_settingsFrames[5]);
    right->addStretch(1);
    layout->addWidget(m_settingsFrames[6], 1);

    // Keep the frames tight: the page shows whole in the smallest window.
    for (QLayout* l : findChildren<QLayout*>()) {
        if (l != layout) {
            l->setContentsMargins(4, 2, 4, 2);
            l->setSpacing(3);
        }
    }

    TimerComms = Named(new QTimer(this), "TimerComms");
    TimerComms->setInterval(CommsIntervalMs);
    connect(TimerComms, &QTimer::timeout, this, &GeneralPage::TimerComms_Timer);
    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(AlertIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &GeneralPage::Timer1_Timer);

    connect(OpenAction, &QAction::triggered, this, &GeneralPage::OpenConfigFile);
    connect(SaveAction, &QAction::triggered, this, &GeneralPage::SaveConfigFile);
    connect(LanguageAction, &QAction::triggered, this, [this] { m_shell.askLanguage(this); });

    // The standard keys for open and save; the main window carries these
    // actions too, so they work whichever page is shown (help: MainWindow).
    OpenAction->setShortcut(QKeySequence::Open);
    SaveAction->setShortcut(QKeySequence::Save);
    m_shell.window().addAction(OpenAction);
    m_shell.window().addAction(SaveAction);
    // Tab reaches the toolbar's buttons like any other button.
    for (QAction* action : Toolbar->actions())
        if (QWidget* button = Toolbar->widgetForAction(action); button && !action->isSeparator())
            button->setFocusPolicy(Qt::TabFocus);

    askFilePath = [this](bool save, const QStringList& filters) {
        QFileDialog dialog(this);
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // A name typed without extension is saved as a .bvk file, and the
        // overwrite question is asked for that name.
        if (save)
            dialog.setDefaultSuffix(QStringLiteral("bvk"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };

    HubHooks& hooks = m_hub.hooks;
    hooks.addAlert = [this](const QString& text) { m_alerts->Add(text, false); };
    hooks.clearAlerts = [this] { m_alerts->Clear(); };
    hooks.switchModel = [this](const QString& model) { m_shell.core().TargetDeviceChange(model); };
    hooks.storeGeneralPage = [this] { StoreData(); };
    hooks.storePages = [this] { m_shell.storePages(); };
    hooks.reloadPages = [this](bool afterDownload) { m_shell.loadPages(afterDownload); };
    hooks.fileOpened = [this] {
        CSMCheck();
        if (ListaTlf->count() > 0)
            ListaTlf->setCurrentRow(0);
        update();
    };
    hooks.changed = [this] { refreshHub(); };
    // Only boxes the user typed, on pages the model's tree shows, refuse a
    // save or an upload; what came from a device or a file never does.
    hooks.invalidFields = [this] { return m_shell.typedInvalidFields(); };
    hooks.documentChanged = [this](const QString& path) { m_shell.window().setDocumentName(path); };
}

GeneralPage::~GeneralPage()
{
    setBusyPointer(false);
}

QString GeneralPage::tr(const QString& text) const
{
    return TranslateWith(m_shell.translator(), text);
}

// ---- construction --------------------------------------------------------------

void GeneralPage::buildHub()
{
    m_framePort = Named(new QGroupBox(this), "FramePort");
    auto* port = new QGridLayout(m_framePort);
    Puerto = Named(new QComboBox(m_framePort), "Puerto");
    // The system's serial devices by name; a path (a pseudo-terminal) can be
    // typed as well.
    Puerto->setEditable(true);
    Puerto->setInsertPolicy(QComboBox::NoInsert);
    Puerto->setMinimumWidth(130);
    SearchBut = Named(new QPushButton(m_framePort), "SearchBut");
    ModemCheck = Named(new QCheckBox(QStringLiteral("Modem"), m_framePort), "ModemCheck");
    ModemCheck->setToolTip(QStringLiteral("Conectar mediante modem"));
    CallNum = lineEdit(m_framePort, "CallNum", PhoneNumberMaxLength, "Numero del BRAVIK a llamar");
    IniCom = Named(new QPushButton(m_framePort), "IniCom");
    Leer = Named(new QPushButton(m_framePort), "Leer");
    Escribir = Named(new QPushButton(m_framePort), "Escribir");
    Leer->setEnabled(false);
    Escribir->setEnabled(false);
    ComStat = Named(new QLabel(m_framePort), "ComStat");
    ComStat->setWordWrap(true);
    PBar = Named(new QProgressBar(m_framePort), "PBar");
    PBar->setTextVisible(false);
    PBar->setRange(0, 100);
    PBar->setValue(0);
    port->addWidget(Puerto, 0, 0);
    port->addWidget(SearchBut, 0, 1);
    port->addWidget(ModemCheck, 1, 0);
    port->addWidget(CallNum, 1, 1);
    port->addWidget(IniCom, 2, 0, 1, 2);
    port->addWidget(Leer, 3, 0);
    port->addWidget(Escribir, 3, 1);
    port->addWidget(ComStat, 4, 0, 1, 2);
    port->addWidget(PBar, 5, 0, 1, 2);
    // The port list keeps its full height and most of the row's width; a
    // typed path longer than the box shows whole in its tooltip.
    for (QWidget* w : {static_cast<QWidget*>(Puerto), static_cast<QWidget*>(SearchBut),
                       static_cast<QWidget*>(ModemCheck), static_cast<QWidget*>(CallNum),
                       static_cast<QWidget*>(IniCom), static_cast<QWidget*>(Leer), static_cast<QWidget*>(Escribir)})
        w->setMinimumHeight(w->sizeHint().height());
    port->setColumnStretch(0, 3);
    port->setColumnStretch(1, 2);
    PBar->setMaximumHeight(12);
    connect(Puerto, &QComboBox::currentTextChanged, Puerto, [this](const QString& text) { Puerto->setToolTip(text); });

    m_frameInfo = Named(new QGroupBox(this), "FrameInfo");
    auto* info = new QGridLayout(m_frameInfo);
    const char* labelNames[6] = {"Label1", "Label2", "Label4", "Label5", "Label6", "Label7"};
    for (int i = 0; i < 6; ++i) {
        m_infoLabels[i] = Named(new QLabel(m_frameInfo), labelNames[i]);
        info->addWidget(m_infoLabels[i], i, 0);
    }
    FirmText = Named(new QLabel(m_frameInfo), "FirmText");
    SerialText = Named(new QLabel(m_frameInfo), "SerialText");
    VBatText = Named(new QLabel(m_frameInfo), "VBatText");
    RSSIBar = Named(new QProgressBar(m_frameInfo), "RSSIBar");
    RSSIBar->setRange(0, SignalBarMax);
    RSSIBar->setValue(0);
    RSSIBar->setTextVisible(false);
    RSSIBar->setMaximumHeight(14);
    Label9 = Named(new QLabel(m_frameInfo), "Label9");
    MaxHText = Named(new QLabel(m_frameInfo), "MaxHText");
    UsedHText = Named(new QLabel(m_frameInfo), "UsedHText");
    info->addWidget(FirmText, 0, 1, 1, 2);
    info->addWidget(SerialText, 1, 1, 1, 2);
    info->addWidget(VBatText, 2, 1, 1, 2);
    info->addWidget(RSSIBar, 3, 1);
    info->addWidget(Label9, 3, 2);
    info->addWidget(MaxHText, 4, 1, 1, 2);
    info->addWidget(UsedHText, 5, 1, 1, 2);

    AlertBut = Named(new QPushButton(QStringLiteral("Alertas (0)"), this), "AlertBut");

    connect(IniCom, &QPushButton::clicked, this, &GeneralPage::IniCom_Click);
    connect(Leer, &QPushButton::clicked, this, &GeneralPage::Leer_Click);
    connect(Escribir, &QPushButton::clicked, this, &GeneralPage::Escribir_Click);
    connect(SearchBut, &QPushButton::clicked, this, &GeneralPage::SearchBut_Click);
    connect(ModemCheck, &QCheckBox::toggled, this, &GeneralPage::ModemCheck_Click);
    connect(AlertBut, &QPushButton::clicked, this, [this] { m_alerts->showWindow(); });
}

void GeneralPage::buildSettings()
{
    const char* frameNames[7] = {"FrameNombre", "FrameCSM", "FrameReenv", "FrameTRenv",
                                 "FrameOwn",    "FrameRest", "FrameTelefonos"};
    for (int i = 0; i < 7; ++i)
        m_settingsFrames[i] = Named(new QGroupBox(this), frameNames[i]);

    NameBox = lineEdit(m_settingsFrames[0], "NameBox", DeviceNameMaxLength, "Nombre del equipo");
    (new QHBoxLayout(m_settingsFrames[0]))->addWidget(NameBox);

    auto* csm = new QGridLayout(m_settingsFrames[1]);
    auto* csmGroup = new QButtonGroup(this);
    const auto& options = SmsCentreOptions();
    for (int i = 0; i < 4; ++i) {
        CSMOptions[i] = Named(new QRadioButton(QString::fromUtf8(options[i].caption), m_settingsFrames[1]),
                              options[i].control);
        csmGroup->addButton(CSMOptions[i], i);
        csm->addWidget(CSMOptions[i], 0, i);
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
    for (QLineEdit* box : {SMSCBox, PTLF})
        GuardDeviceFieldText(box, [](const QString& text) { return IsPhoneNumberText(text); });
    // The resend boxes turn red as soon as their text is not a number the
    // field can hold; the store keeps the last valid value.
    WatchField(RENVT, [](QStringView text) { return NumberField<int32_t>(text).verdict; });
    WatchField(RENVN, [](QStringView text) { return NumberField<int16_t>(text).verdict; });

    QWidget* tel = m_settingsFrames[6];
    auto* phones = new QGridLayout(tel);
    m_label8 = Named(new QLabel(tel), "Label8");
    ListaTlf = Named(new WholeRowList(3, tel), "ListaTlf");
    ListaTlf->setToolTip(QStringLiteral("Lista de telefonos autorizados"));
    m_label11 = Named(new QLabel(tel), "Label11");
    NewTlf = lineEdit(tel, "NewTlf", PhoneNumberMaxLength, "Telefono en formato internacional");
    m_label10 = Named(new QLabel(tel), "Label10");
    PrioBox = Named(new QComboBox(tel), "PrioBox");
    PrioBox->addItems(PriorityItems());
    PrioBox->setToolTip(QStringLiteral("Prioridad del numero"));
    m_label13 = Named(new QLabel(tel), "Label13");
    Privilegios = Named(new QComboBox(tel), "Privilegios");
    Privilegios->addItems(PrivilegeItems());
    Privilegios->setToolTip(QStringLiteral("Privilegios del numero"));
    CheckMask = Named(new QCheckBox(tel), "CheckMask");
    MaskInclude = Named(new QRadioButton(QStringLiteral("Incluir"), tel), "MaskInclude");
    MaskExclude = Named(new QRadioButton(QStringLiteral("Excluir"), tel), "MaskExclude");
    auto* maskMode = new QButtonGroup(this);
    maskMode->addButton(MaskInclude);
    maskMode->addButton(MaskExclude);
    MaskInclude->setChecked(true);
    MaskSelection = Named(new WholeRowList(3, tel), "MaskSelection");
    MaskSelection->setSelectionMode(QAbstractItemView::MultiSelection);
    MaskSelection->setEnabled(false);
    MaskInclude->setEnabled(false);
    MaskExclude->setEnabled(false);
    Anadir = Named(new QPushButton(tel), "Anadir");
    Borrar = Named(new QPushButton(tel), "Borrar");

    phones->addWidget(m_label8, 0, 0, 1, 2);
    phones->addWidget(ListaTlf, 1, 0, 6, 2);
    phones->addWidget(m_label11, 0, 2);
    phones->addWidget(NewTlf, 0, 3);
    phones->addWidget(m_label10, 1, 2);
    phones->addWidget(PrioBox, 1, 3);
    phones->addWidget(m_label13, 2, 2);
    phones->addWidget(Privilegios, 2, 3);
    phones->addWidget(CheckMask, 3, 2);
    auto* modes = new QHBoxLayout;
    modes->addWidget(MaskInclude);
    modes->addWidget(MaskExclude);
    phones->addLayout(modes, 3, 3);
    phones->addWidget(MaskSelection, 4, 2, 2, 2);
    phones->addWidget(Anadir, 6, 2);
    phones->addWidget(Borrar, 6, 3);

    connect(CheckMask, &QCheckBox::toggled, this, &GeneralPage::CheckMask_Click);
    // The user's choice of mask replaces a mode no option stands for.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(CheckMask), static_cast<QAbstractButton*>(MaskInclude),
                               static_cast<QAbstractButton*>(MaskExclude)})
        connect(b, &QAbstractButton::clicked, this, [this] { m_keptMaskMode.reset(); });
    connect(Anadir, &QPushButton::clicked, this, &GeneralPage::Anadir_Click);
    connect(Borrar, &QPushButton::clicked, this, &GeneralPage::Borrar_Click);
    connect(ListaTlf, &QListWidget::itemDoubleClicked, this, &GeneralPage::ListaTlf_DblClick);
}

// ---- page cycle -------------------------------------------------------------------

void GeneralPage::Form_Load()
{
    LoadText();
    LoadMaskSelection();
    LoadData();
    SearchBut_Click();
    CheckMask_Click();
    ModemCheck_Click();
    if (Puerto->count() > 0)
        Puerto->setCurrentIndex(0);
    // The port used last time is offered again, a typed path included.
    if (const std::optional<QString> last =
            PortToShow(m_shell.core().settings().value(QLatin1String(SettingComPort)))) {
        const int row = Puerto->findText(*last);
        if (row >= 0)
            Puerto->setCurrentIndex(row);
        else
            Puerto->setEditText(*last);
        Puerto->lineEdit()->setCursorPosition(0);
    }
    Privilegios->setCurrentIndex(DefaultPrivilegeItem);
    PrioBox->setCurrentIndex(DefaultPriorityItem);
    refreshHub();
    Timer1_Timer();
    TimerComms->start();
    Timer1->start();
}

void GeneralPage::LoadText()
{
    setWindowTitle(tr(QStringLiteral("Configuracion general")));
    m_titulo->setText(tr(QStringLiteral("Configuracion de parametros generales")));
    m_framePort->setTitle(tr(QStringLiteral("Puerto")));
    SearchBut->setText(tr(QStringLiteral("Buscar puertos")));
    m_hub.LoadText();
    IniCom->setText(m_hub.iniComCaption());
    Leer->setText(tr(QStringLiteral("Leer conf.")));
    Escribir->setText(tr(QStringLiteral("Escribir conf.")));
    m_frameInfo->setTitle(tr(QStringLiteral("Informacion del dispositivo")));
    const char* infoCaptions[6] = {"Firm. Version:",         "Numero de serie:",    "VBat:", "GSM:",
                                   "Profundidad historico:", "Registros ocupados:"};
    for (int i = 0; i < 6; ++i)
        m_infoLabels[i]->setText(tr(QString::fromLatin1(infoCaptions[i])));
    OpenAction->setText(tr(QStringLiteral("Abrir")));
    SaveAction->setText(tr(QStringLiteral("Guardar")));
    LanguageAction->setText(tr(QStringLiteral("Idioma")));

    const char* frameCaptions[7] = {"Nombre del equipo", "Centro servicio SMS", "Tiempo reenvios",
                                    "Numero reenvios",   "Numero propio",       "Texto restauracion",
                                    "Lista telefonos autorizados"};
    for (int i = 0; i < 7; ++i)
        m_settingsFrames[i]->setTitle(tr(QString::fromLatin1(frameCaptions[i])));
    // Each box is named by its frame's caption, so an upload or a save can
    // name a box painted red.
    QWidget* const framed[7] = {NameBox, SMSCBox, RENVT, RENVN, PTLF, RestoreText, ListaTlf};
    for (int i = 0; i < 7; ++i)
        framed[i]->setAccessibleName(m_settingsFrames[i]->title());
    NewTlf->setAccessibleName(tr(QStringLiteral("Telefono:")));
    CallNum->setAccessibleName(tr(QStringLiteral("Modem")));
    m_label3->setText(tr(QStringLiteral("Min.")));
    m_label8->setText(tr(QStringLiteral("Lista de telefonos, doble click para editar:")));
    m_label11->setText(tr(QStringLiteral("Telefono:")));
    m_label10->setText(tr(QStringLiteral("Prioridad:")));
    m_label13->setText(tr(QStringLiteral("Privilegios:")));
    CheckMask->setText(tr(QStringLiteral("Habilitar mascara")));
    Anadir->setText(tr(QStringLiteral("Añadir")));
    Borrar->setText(tr(QStringLiteral("Borrar")));
}

void GeneralPage::LoadMaskSelection()
{
    m_maskItems = MaskSelectionItems(m_shell.core().model());
    MaskSelection->clear();
    MaskSelection->addItems(m_maskItems);
}

void GeneralPage::LoadData()
{
    const GeneralPageTexts t =
        GeneralPageFromStore(m_shell.store().GeneralSettings, m_shell.core().model().IsJ400);
    NameBox->setText(t.deviceName);
    SMSCBox->setText(t.smsCentre);
    RENVT->setText(t.resendTime);
    RENVN->setText(t.resendCount);
    PTLF->setText(t.ownPhone);
    RestoreText->setText(t.restoreText);
    ListaTlf->clear();
    ListaTlf->addItems(t.phoneItems);
    checkPhoneList();
}

void GeneralPage::checkPhoneList()
{
    // Entries read from a device or a file follow the editor's rule: a
    // number it would refuse is shown red on its own entry, kept and saved as
    // it is; the upload names it and sends nothing. The editor adds no such
    // entry, so the list never refuses a save.
    for (int i = 0; i < ListaTlf->count(); ++i) {
        QListWidgetItem* item = ListaTlf->item(i);
        const bool invalid = !IsPhoneNumberText(GetCsvField(item->text(), 1));
        item->setBackground(invalid ? QBrush(QColor(255, 0, 0)) : QBrush());
    }
}

void GeneralPage::StoreData()
{
    GeneralPageTexts t;
    t.deviceName = NameBox->text();
    t.smsCentre = SMSCBox->text();
    t.resendTime = RENVT->text();
    t.resendCount = RENVN->text();
    t.ownPhone = PTLF->text();
    t.restoreText = RestoreText->text();
    for (int i = 0; i < ListaTlf->count(); ++i)
        t.phoneItems << ListaTlf->item(i)->text();
    GeneralPageToStore(t, m_shell.store().GeneralSettings);
}

// ---- SMS centre ---------------------------------------------------------------------

void GeneralPage::CSMOption_Click(int option)
{
    if (option == SmsCentreOther) {
        SMSCBox->setEnabled(true);
        SMSCBox->setFocus();
        return;
    }
    SMSCBox->setText(QString::fromLatin1(SmsCentreOptions()[option].number));
    SMSCBox->setEnabled(false);
}

void GeneralPage::CSMCheck()
{
    const int option = SmsCentreOptionFor(SMSCBox->text());
    CSMOptions[option]->setChecked(true);
    CSMOption_Click(option);
}

// ---- telephone editor -------------------------------------------------------------

PhoneEditor GeneralPage::currentEditor() const
{
    PhoneEditor e;
    e.number = NewTlf->text();
    e.priorityItem = PrioBox->currentIndex();
    e.privilegeItem = Privilegios->currentIndex();
    e.keptPriority = m_keptPriority;
    e.keptPrivilege = m_keptPrivilege;
    e.keptMaskMode = m_keptMaskMode;
    e.maskEnabled = CheckMask->isChecked();
    e.maskExclude = MaskExclude->isChecked();
    for (int i = 0; i < MaskSelection->count(); ++i)
        e.maskSelected << MaskSelection->item(i)->isSelected();
    return e;
}

void GeneralPage::showEditor(const PhoneEditor& e)
{
    NewTlf->setText(e.number);
    PrioBox->setCurrentIndex(e.priorityItem);
    Privilegios->setCurrentIndex(e.privilegeItem);
    m_keptPriority = e.keptPriority;
    m_keptPrivilege = e.keptPrivilege;
    m_keptMaskMode = e.keptMaskMode;
    CheckMask->setChecked(e.maskEnabled);   // a change runs CheckMask_Click
    (e.maskExclude ? MaskExclude : MaskInclude)->setChecked(true);
    for (int i = 0; i < MaskSelection->count(); ++i)
        MaskSelection->item(i)->setSelected(e.maskSelected.value(i));
    CheckMask_Click();
}

void GeneralPage::resetEditor()
{
    showEditor(ResetPhoneEditor(int(m_maskItems.size())));
    NewTlf->setFocus();
}

void GeneralPage::CheckMask_Click()
{
    const bool on = CheckMask->isChecked();
    MaskSelection->setEnabled(on);
    MaskInclude->setEnabled(on);
    MaskExclude->setEnabled(on);
    if (!on)
        MaskInclude->setChecked(true);
}

void GeneralPage::Anadir_Click()
{
    const PhoneAddResult r = AddPhoneEntry(currentEditor(), m_maskItems, ListaTlf->count());
    if (!r.message.isEmpty())
        m_shell.core().prompts().message(m_shell.core().model().CurrentModelName, tr(r.message));
    switch (r.outcome) {
    case PhoneAddOutcome::InvalidNumber:
        NewTlf->setFocus();
        return;
    case PhoneAddOutcome::TooManyChannels:
        return;
    case PhoneAddOutcome::Added:
        ListaTlf->addItem(r.item);
        checkPhoneList();
        break;
    case PhoneAddOutcome::ListFull:
    case PhoneAddOutcome::Reset:
        break;
    }
    resetEditor();
}

void GeneralPage::Borrar_Click()
{
    const QList<QListWidgetItem*> selected = ListaTlf->selectedItems();
    if (selected.isEmpty())
        return;
    delete ListaTlf->takeItem(ListaTlf->row(selected.first()));
    checkPhoneList();
}

void GeneralPage::ListaTlf_DblClick()
{
    QListWidgetItem* item = ListaTlf->currentItem();
    if (!item)
        return;
    showEditor(LoadPhoneEditor(item->text(), currentEditor(), m_maskItems));
}

// ---- hub --------------------------------------------------------------------------

void GeneralPage::IniCom_Click()
{
    m_hub.IniCom_Click();
}

void GeneralPage::Leer_Click()
{
    m_hub.Leer_Click();
}

void GeneralPage::Escribir_Click()
{
    m_hub.Escribir_Click();
}

void GeneralPage::SearchBut_Click()
{
    if (!m_hub.canSearchPorts())
        return;
    SearchBut->setEnabled(false);
    const std::optional<QStringList> ports = m_hub.SearchPorts();
    if (ports) {
        Puerto->clear();
        Puerto->addItems(*ports);
        if (Puerto->count() > 0)
            Puerto->setCurrentIndex(0);
    }
    SearchBut->setEnabled(true);
}

void GeneralPage::ModemCheck_Click()
{
    CallNum->setEnabled(ModemCheck->isChecked());
}

void GeneralPage::syncTarget()
{
    m_hub.target.port = Puerto->currentText().trimmed();
    m_hub.target.modem = ModemCheck->isChecked();
    m_hub.target.number = CallNum->text();
}

void GeneralPage::TimerComms_Timer()
{
    syncTarget();
    m_hub.setFormActive(IsCurrentPage(m_shell.window(), this));
    m_hub.Tick();
}

void GeneralPage::Timer1_Timer()
{
    const AlertButtonState state = AlertButton(m_alerts->log(), m_shell.translator());
    AlertBut->setText(state.caption);
    QFont font = AlertBut->font();
    if (font.bold() != state.bold) {
        font.setBold(state.bold);
        AlertBut->setFont(font);
    }
}

void GeneralPage::refreshHub()
{
    ComStat->setText(m_hub.status());
    IniCom->setText(m_hub.iniComCaption());
    Leer->setEnabled(m_hub.transferButtonsEnabled());
    Escribir->setEnabled(m_hub.transferButtonsEnabled());
    if (PBar->maximum() != m_hub.progressMax())
        PBar->setRange(0, m_hub.progressMax());
    PBar->setValue(qBound(0, m_hub.progressValue(), m_hub.progressMax()));

    const DeviceInfoLabels& info = m_hub.infoLabels();
    FirmText->setText(info.firmText);
    SerialText->setText(info.serialText);
    VBatText->setText(info.vbatText);
    MaxHText->setText(info.maxHText);
    UsedHText->setText(info.usedHText);
    Label9->setText(info.rssiText);
    RSSIBar->setValue(qBound(0, info.rssiBar, SignalBarMax));

    setTransferLock(m_hub.transferRunning());
    setBusyPointer(m_hub.busyPointer());
}

void GeneralPage::setTransferLock(bool locked)
{
    if (locked == m_transferLock)
        return;
    m_transferLock = locked;
    // Nothing may write controls into the store while the transfer fills or
    // reads it: no navigation, no editing on any page.
    MainWindow& window = m_shell.window();
    window.tree()->setEnabled(!locked);
    window.mdiArea()->setEnabled(!locked);
}

void GeneralPage::setBusyPointer(bool busy)
{
    if (busy == m_busyPointer)
        return;
    m_busyPointer = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---- files --------------------------------------------------------------------------

void GeneralPage::OpenConfigFile()
{
    const QString path =
        askFilePath(false, FileDialogFilters(tr(QString::fromLatin1(ConfigFileFilter))));
    if (path.isEmpty())
        return;
    m_hub.OpenConfigFile(path);
}

void GeneralPage::SaveConfigFile()
{
    // Red boxes are named before a file name is even asked for.
    m_shell.storePages();
    if (m_hub.RefuseInvalidFields())
        return;
    const QString path = askFilePath(true, FileDialogFilters(tr(QString::fromLatin1(ConfigFileFilter))));
    if (path.isEmpty())
        return;
    m_hub.SaveConfigFile(path);
}

// ---- installation --------------------------------------------------------------------

GeneralPage* InstallGeneralPage(ApplicationShell& shell, HubLink& link, PcClock& pcClock)
{
    auto* page = new GeneralPage(shell, link, pcClock);
    shell.addConfigPage(NavPage::General, page);

    ShellHooks& hooks = shell.core().hooks;
    MainWindow* window = &shell.window();
    hooks.showHub = [window, page] { window->showPage(page); };
    hooks.loadMaskSelection = [page] { page->LoadMaskSelection(); };
    hooks.selectedPortItem = [page]() -> std::optional<QString> {
        const QString text = page->Puerto->currentText().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return text;
    };
    hooks.restoreConfigFile = [page](const QString& path, bool warn) { page->hub().RestoreConfigFile(path, warn); };
    return page;
}

void ConnectCommsToHub(Comms& comms, GeneralPage& page)
{
    QObject::connect(&comms, &Comms::linkLost, &page, [&page] { page.hub().LinkLost(); });
    QObject::connect(&comms, &Comms::deviceInfoChanged, &page, [&page] { page.hub().refreshInfo(); });
}
