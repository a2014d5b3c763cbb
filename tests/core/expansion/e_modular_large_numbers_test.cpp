// Large and exponent-form values of an expansion analog channel keep their
// size through every layer: the reading of a typed or file text, the text the
// page shows and the comparison that keeps an untouched box, the file, the
// download and the upload statement. None of them may stop at the "E" or at
// the first digit.

#include "channels/alarm_panel_rules.h"
#include "expansion/e_modular_data.h"
#include "link/download_parser.h"
#include "link/numbers.h"
#include "link/upload_statements.h"
#include "shell/clear_all_pages.h"
#include "shell/file_keys.h"
#include "shell/store_fit.h"
#include "shell/text_forms.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const ModelState J400Model = ModelNamed("Bravik J400");
constexpr int Channel = 5;
constexpr float Kept = 20.0f;   // the field's value before each layer

QString digitsOf(const char* head, int zeros)
{
    return QString::fromLatin1(head) + QString(zeros, QLatin1Char('0'));
}

struct Case {
    const char* text;
    std::optional<float> value;   // none: beyond the float range, the field keeps its value
    QString shown;                // FormatDecimal of the value
    QString written;              // BlankNumber of the value (file and statement)
};

std::vector<Case> Cases()
{
    const QString e20 = digitsOf("1", 20);
    return {
        {"99999999999999999999", 1e20f, e20, QLatin1Char(' ') + e20},
        {"1E+20", 1e20f, e20, QLatin1Char(' ') + e20},
        {"1e20", 1e20f, e20, QLatin1Char(' ') + e20},
        {"1.5E+20", 1.5e20f, digitsOf("15", 19), digitsOf(" 15", 19)},
        {"-1E-20", -1e-20f, QStringLiteral("-0.00000000000000000001"), QStringLiteral("-.00000000000000000001")},
        {"1E+38", 1e38f, digitsOf("1", 38), digitsOf(" 1", 38)},
        {"3.4E+39", std::nullopt, {}, {}},
    };
}

float expectedOr(const Case& k, float kept)
{
    return k.value.value_or(kept);
}

std::unique_ptr<ConfigStore> analogChannelStore()
{
    auto store = std::make_unique<ConfigStore>();
    ClearAllPages(*store, J400Model);
    ExpChannelConfig& ch = store->ExpChannels[Channel];
    ch.Mode = 4;
    ch.Analog.Name = QStringLiteral("Nivel");
    ch.Analog.InputEnd = Kept;
    return store;
}

QString statementOf(const ConfigStore& store)
{
    for (const QString& s : BuildUploadStatements(store, J400Model, 0).statements)
        if (s.startsWith(QStringLiteral("EXPINPUTACONF%1=").arg(Channel)))
            return s;
    return {};
}

} // namespace

// A text read as a number: the whole text (a typed box, a file value) and
// the leading number (a device field) give the same value, never a leading
// digit; one beyond the float range is refused, not cut.
TEST(LargeNumbers, TextReadersTakeTheWholeNumber)
{
    for (const Case& k : Cases()) {
        SCOPED_TRACE(k.text);
        const QString text = QString::fromLatin1(k.text);
        float field = Kept;
        const std::optional<double> whole = TextToNumber(text);
        ASSERT_TRUE(whole);
        StoreFitted(field, *whole);
        EXPECT_EQ(field, expectedOr(k, Kept));

        field = Kept;
        StoreFitted(field, LeadingNumber(text));
        EXPECT_EQ(field, expectedOr(k, Kept));
        EXPECT_EQ(TextToSingle(text), k.value);
    }
}

// The value shown, stored again (untouched or retyped as shown), written to
// the file, read back and sent: each layer gives the same float.
TEST(LargeNumbers, StoredValueSurvivesShowFileAndUpload)
{
    for (const Case& k : Cases()) {
        if (!k.value)
            continue;
        SCOPED_TRACE(k.text);
        const float value = *k.value;

        // The page shows full digits, a box text that is valid and reads
        // back as the same float.
        EXPECT_EQ(FormatDecimal(value), k.shown);
        EXPECT_TRUE(CheckNumericText(k.shown, u"float"));
        float again = Kept;
        ASSERT_TRUE(StoreFitted(again, *TextToNumber(k.shown)));
        EXPECT_EQ(again, value);

        // The alarm panel's comparison: an untouched box keeps the field;
        // the shown text typed again gives the same value.
        const AlarmPanelSpec spec = AlarmPanelSpec::For(AlarmFlavour::Analog, UsedSlotsOf2);
        AlarmConfig slot;
        slot.Maximum = value;
        AlarmPanelValues boxes = LoadAlarmSlot(slot, spec);
        EXPECT_EQ(boxes.numbers[int(AlarmNumber::Maximum)], k.shown);
        StoreAlarmSlot(boxes, slot, spec);
        EXPECT_EQ(slot.Maximum, value);
        slot.Maximum = Kept;
        StoreAlarmSlot(boxes, slot, spec);
        EXPECT_EQ(slot.Maximum, value);

        // File: written in full digits, read back whole.
        auto store = analogChannelStore();
        store->ExpChannels[Channel].Analog.InputEnd = value;
        IniClass ini;
        ini.NewINI();
        E_Modular::SaveConf(ini, *store, J400Model);
        const QString section = NumberedSection(u"MINPUT.A", Channel);
        EXPECT_EQ(ini.ReadKey(section, QStringLiteral("FE")), k.written);
        auto reopened = analogChannelStore();
        E_Modular::RestoreConf(IniFile::fromText(ini.OutputINI()), *reopened, J400Model);
        EXPECT_EQ(reopened->ExpChannels[Channel].Analog.InputEnd, value);

        // Upload: the statement carries the full digits.
        EXPECT_TRUE(statementOf(*reopened).contains(QStringLiteral(",FSVAL=") + k.written + QLatin1Char(',')))
            << statementOf(*reopened).toStdString();
    }
}

// The device's line and a file value in exponent form store the whole
// number (a value beyond the float range leaves the field), and the upload
// built from that store sends it in full digits.
TEST(LargeNumbers, DownloadAndFileInExponentFormReachTheUpload)
{
    for (const Case& k : Cases()) {
        SCOPED_TRACE(k.text);
        auto downloaded = analogChannelStore();
        ConfigDownloadParser parser(*downloaded, 0);
        parser.startAttempt();
        ASSERT_TRUE(parser.ParseConfigLine(QStringLiteral("#BD000EXPINPUT.A,%1,1,0,2,Nivel,m,1,4,0,%2,10")
                                               .arg(Channel)
                                               .arg(QString::fromLatin1(k.text))));
        EXPECT_EQ(downloaded->ExpChannels[Channel].Analog.InputEnd, expectedOr(k, Kept));

        auto opened = analogChannelStore();
        const QByteArray minput = NumberedSection(u"MINPUT", Channel).toLatin1();
        const QByteArray analog = NumberedSection(u"MINPUT.A", Channel).toLatin1();
        const QByteArray fe = QByteArray("FE=") + k.text;
        E_Modular::RestoreConf(FileOfLines({("[" + minput + "]").constData(), "MODO= 4",
                                            ("[" + analog + "]").constData(), fe.constData()}),
                               *opened, J400Model);
        // A value the field cannot hold leaves the reader's default (0).
        EXPECT_EQ(opened->ExpChannels[Channel].Analog.InputEnd, k.value.value_or(0.0f));

        for (const ConfigStore* store : {downloaded.get(), opened.get()}) {
            const QString fsval = BlankNumber(store->ExpChannels[Channel].Analog.InputEnd);
            if (k.value) {
                EXPECT_EQ(fsval, k.written);
            }
            EXPECT_TRUE(statementOf(*store).contains(QStringLiteral(",FSVAL=") + fsval + QLatin1Char(',')));
        }
    }
}
