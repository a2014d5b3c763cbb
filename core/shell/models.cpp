/*
 * Keeps one constant table of model data and answers lookups between display name, product number,
 * product identifier and row position. Lookups scan the rows in order and give an empty result
 * when nothing matches. ModelState copies the chosen row into its own flags and counts, so its
 * readers need not go back to the table.
 */
#include "shell/models.h"

const std::array<ModelRow, ModelCount>& ModelTable()
{
    // Row positions must match the ModelIndex enum, because TargetDeviceChange compares the
    // position it finds with RX5, RX6 and so on.
    static const std::array<ModelRow, ModelCount> table = {{
        {"Bravik RX5", "BRAVIK_RX5", 4, 0, 8, 8, 0, 4, 6, 4, 0},
        {"Bravik RX6", "BRAVIK_RX6", 3, 0, 9, 8, 0, 4, 2, 4, 0},
        {"Bravik PVA410", "PVA410", 2, 4, 8, 8, 32, 0, 4, 4, 0},
        {"Bravik J400", "BRAVIK_J400", 6, 2, 2, 2, 0, 0, 1, 16, 96},
        {"Bravik J400 MODBUS", "BRAVIK_J400 MODBUS", 7, 2, 2, 2, 96, 0, 1, 16, 0},
        {"Sorvo VF", "SORVO_VF", 5, 1, 4, 2, 0, 0, 0, 4, 0},
        {"Sorvo VE", "SORVO", 1, 4, 8, 8, 0, 0, 0, 4, 0},
    }};
    return table;
}

QStringList ModelNames()
{
    QStringList names;
    for (const ModelRow& row : ModelTable())
        names << QString::fromLatin1(row.displayName);
    return names;
}

QString ModelNameForProductNumber(int productNumber)
{
    for (const ModelRow& row : ModelTable())
        if (row.productNumber == productNumber)
            return QString::fromLatin1(row.displayName);
    return {};
}

std::optional<int> ModelIndexForProductId(const QString& productId)
{
    for (int i = 0; i < ModelCount; ++i)
        if (productId == QLatin1String(ModelTable()[i].productId))
            return i;
    return std::nullopt;
}

bool ModelState::TargetDeviceChange(const QString& model)
{
    int found = -1;
    for (int i = 0; i < ModelCount; ++i) {
        if (model == QLatin1String(ModelTable()[i].displayName)) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return false;

    const ModelRow& row = ModelTable()[found];
    // Assigning all seven flags also clears the previous model's flag, which keeps at most one of
    // them true.
    IsRX5 = found == RX5;
    IsRX6 = found == RX6;
    IsPVA410 = found == PVA410;
    IsJ400 = found == J400;
    IsJ400Modbus = found == J400Modbus;
    IsVF = found == VF;
    IsVE = found == VE;
    CurrentModelName = model;
    TargetProductId = QString::fromLatin1(row.productId);
    AnalogCount = row.analogCount;
    DigitalCount = row.digitalCount;
    FlowCount = row.flowCount;
    ModbusCount = row.modbusCount;
    OneWireCount = row.oneWireCount;
    OutputCount = row.outputCount;
    MathCount = row.mathCount;
    ExpChannelCount = row.expChannelCount;
    return true;
}

std::optional<int> ModelState::index() const
{
    // The flags stand in ModelIndex order, since the position of the true one is returned as the
    // row.
    const bool flags[ModelCount] = {IsRX5, IsRX6, IsPVA410, IsJ400, IsJ400Modbus, IsVF, IsVE};
    for (int i = 0; i < ModelCount; ++i)
        if (flags[i])
            return i;
    return std::nullopt;
}

QString ModelState::caption() const
{
    // The first arg call fills %1 and %2 together; the next two fill %3 and %4.
    return QStringLiteral("%1 %2 v%3.%4")
        .arg(QLatin1String(AppName), CurrentModelName)
        .arg(AppVersionMajor)
        .arg(AppVersionMinor);
}
