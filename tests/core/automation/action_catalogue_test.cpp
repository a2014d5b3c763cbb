/*
 * Pins down which action codes a device model offers, which texts belong to them and how a list of
 * codes is edited. The helpers build a model from its name and expand pairs of first and last code
 * into full lists, so the expected catalogue can be written as a short table. Labels depend on the
 * model, while descriptions are looked up by code alone. The edit test passes offered items to an
 * ActionListEdit and reads the outcome from the list it stores into.
 */
#include "automation/action_catalogue.h"
#include "automation/action_list_edit.h"

#include <gtest/gtest.h>

namespace {

// A name that is not accepted is reported as a failure but the test goes on. ASSERT_TRUE cannot
// stand here, since it needs a function returning void.
ModelState modelNamed(const char* name)
{
    ModelState m;
    EXPECT_TRUE(m.TargetDeviceChange(QString::fromLatin1(name)));
    return m;
}

// Order and duplicates are kept, so a comparison of the result notices both.
QList<int16_t> codesOf(const QList<ActionItem>& items)
{
    QList<int16_t> codes;
    for (const ActionItem& i : items)
        codes << i.code;
    return codes;
}

// Both ends are included: range(42, 42) is the single code 42.
QList<int16_t> range(int first, int last)
{
    QList<int16_t> codes;
    for (int c = first; c <= last; ++c)
        codes << static_cast<int16_t>(c);
    return codes;
}

QList<int16_t> sorted(QList<int16_t> codes)
{
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The ranges in further come on top of the common ones and may stand in any order, as the test
// sorts the joined list.
struct ModelCodes {
    const char* model;
    QList<QPair<int, int>> further;
};

} // namespace

// Every model offers the common codes plus its own families, in ascending
// code order and each code once.
TEST(ActionCatalogue, CodesOfferedPerModel)
{
    // These ranges hold 52 codes. The first RX5 row adds 8 + 4 + 4 + 8, so 76 codes are expected
    // for that model.
    const QList<QPair<int, int>> common{{1, 39}, {42, 42}, {48, 48}, {79, 80}, {89, 89}, {90, 97}};
    const ModelCodes table[] = {
        {"Bravik RX5", {{57, 64}, {65, 68}, {98, 101}, {102, 109}}},
        {"Bravik RX6", {{57, 64}, {65, 68}, {98, 101}, {102, 109}}},
        {"Bravik PVA410", {{53, 56}, {57, 64}, {65, 68}, {70, 78}, {102, 109}}},
        {"Bravik J400", {{53, 54}, {57, 58}, {65, 65}, {102, 103}, {110, 149}}},
        {"Bravik J400 MODBUS", {{53, 54}, {57, 58}, {65, 65}, {70, 78}, {102, 103}}},
        {"Sorvo VE", {{43, 47}, {50, 52}, {53, 56}, {57, 64}, {65, 68}, {81, 88}, {102, 109}}},
        {"Sorvo VF", {{43, 44}, {50, 52}, {53, 53}, {57, 58}, {65, 65}, {102, 105}}},
    };
    for (const ModelCodes& row : table) {
        SCOPED_TRACE(row.model);
        QList<int16_t> expected;
        for (const auto& [first, last] : common + row.further)
            expected += range(first, last);
        const QList<int16_t> offered = codesOf(OfferedActions(modelNamed(row.model)));
        // Only the expected side is sorted. An offered list out of order, or with a code twice,
        // therefore fails.
        EXPECT_EQ(offered, sorted(expected));
        // These codes lie in the gaps between the ranges and belong to no model in the table.
        for (int16_t never : {40, 41, 49, 69})
            EXPECT_FALSE(offered.contains(never));
    }
}

TEST(ActionCatalogue, ItemTextsAndLookUp)
{
    // Three models are needed because one code can have several texts: 44 reads the pressure on
    // the VF and analog group 0 on the VE.
    const ModelState vf = modelNamed("Sorvo VF");
    const ModelState ve = modelNamed("Sorvo VE");
    const ModelState rx5 = modelNamed("Bravik RX5");
    EXPECT_EQ(FindActionLabel(1, rx5), "1 - Ejecutar macro 0");
    EXPECT_EQ(FindActionLabel(39, rx5), "39 - Ejecutar macro 38");
    EXPECT_EQ(FindActionLabel(42, rx5), "42 - Sincronizar reloj");
    EXPECT_EQ(FindActionLabel(65, rx5), "65 - Registrar caudal 0 y 1");
    EXPECT_EQ(FindActionLabel(44, vf), "44 - Leer presion");
    EXPECT_EQ(FindActionLabel(53, vf), "53 - Registrar presion");
    EXPECT_EQ(FindActionLabel(44, ve), "44 - Leer grupo de analogicas 0");
    EXPECT_EQ(FindActionLabel(47, ve), "47 - Leer grupo de analogicas 3");
    EXPECT_EQ(FindActionLabel(53, ve), "53 - Registrar grupo de analogicas 0");
    EXPECT_EQ(FindActionLabel(130, modelNamed("Bravik J400")), "130 - Leer canal matematico 8");
    // 70 is a code of other models. The look-up gives the same empty text for it as for a code
    // that does not exist.
    for (int16_t none : {0, -1, 150, 70})
        EXPECT_EQ(FindActionLabel(none, rx5), "") << none;

    const TranslateFn upper = [](const QString& s) { return s.toUpper(); };
    EXPECT_EQ(FindActionLabel(1, rx5, upper), "1 - EJECUTAR MACRO 0");

    EXPECT_EQ(ActionItemCode(u"57 - Registrar contador 0"), 57);
    // The code is the number before the first separator; a further " - " belongs to the text.
    // Without a leading number the result is 0.
    EXPECT_EQ(ActionItemCode(u"12 - A - B"), 12);
    EXPECT_EQ(ActionItemCode(u""), 0);
    EXPECT_EQ(ActionItemCode(u"Registrar"), 0);
}

TEST(ActionCatalogue, EveryOfferedCodeHasADescription)
{
    // Walks through every model, so a code offered by just one of them still needs a description.
    for (const QString& name : ModelNames())
        for (const ActionItem& item : OfferedActions(modelNamed(name.toLatin1().constData())))
            EXPECT_TRUE(ActionDescription(item.code).has_value()) << item.code;
    EXPECT_EQ(*ActionDescription(44), *ActionDescription(45));   // analog group text also for "Leer presion"
    EXPECT_EQ(*ActionDescription(72),
              "Provoca la lectura de los canales MODBUS 8 a 15. En caso de encontrarse el valor fuera de rango se "
              "enviara la alarma correspondiente.");
    EXPECT_EQ(*ActionDescription(130), *ActionDescription(90));
    // 70 is not in this list, unlike in the label test, because descriptions take no model. 150 is
    // one past the last offered code.
    for (int16_t none : {0, 40, 41, 49, 69, 150, -3})
        EXPECT_FALSE(ActionDescription(none).has_value()) << none;
}

// The edit of one list: codes kept in order with duplicates, a code the model
// does not offer shown and kept, OK compacts, position 8 untouched.
TEST(ActionListEdit, HandOverKeepsCodesOrderAndUnofferedOnes)
{
    const ModelState rx5 = modelNamed("Bravik RX5");
    const QList<ActionItem> offered = OfferedActions(rx5);
    // The zeros are empty positions, so positions 0 to 7 give four rows: 3, 70, 3 and 500. The 9
    // at position 8 is not a row.
    ActionList list{3, 0, 70, 3, 0, 0, 0, 500, 9};
    ActionListEdit edit(list, offered);
    ASSERT_EQ(edit.items().size(), 4);
    EXPECT_EQ(edit.items()[0].text, "3 - Ejecutar macro 2");
    EXPECT_EQ(edit.items()[1].text, "70 - Leer MODBUS todo (no disponible en este modelo)");
    EXPECT_EQ(edit.items()[3].text, "500 - (accion desconocida)");
    EXPECT_EQ(ActionItemCode(edit.items()[1].text), 70);

    edit.storeInto(list);
    EXPECT_EQ(list, (ActionList{3, 70, 3, 500, 0, 0, 0, 0, 9}));

    // Rows 3, 70, 3, 500 lose the first one and get code 1 at the end, which gives 70, 3, 500, 1.
    edit.remove(0);
    edit.remove(7);   // no such row
    EXPECT_TRUE(edit.add(offered[0]));
    edit.storeInto(list);
    EXPECT_EQ(list, (ActionList{70, 3, 500, 1, 0, 0, 0, 0, 9}));

    // Four rows are held, so four more with code 2 fill positions 0 to 7 and the next add is
    // refused.
    while (!edit.full())
        edit.add(offered[1]);
    EXPECT_FALSE(edit.add(offered[2]));
    edit.storeInto(list);
    EXPECT_EQ(list[7], 2);
    EXPECT_EQ(list[8], 9);
}
