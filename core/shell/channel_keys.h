#pragma once

#include "shell/alarm_defaults.h"
#include "shell/file_keys.h"

#include <cstdint>

// Pieces of the channel records that several pages share, for their Clear
// and their key lists (file_keys.h).
//
// A scaled input is the part that the analog inputs, the auxiliary inputs
// and the analog view of the expansion channels share: a name and unit, an
// interface, an input range (InputStart, InputEnd) and its equivalent in
// engineering units (ScaleStart, ScaleEnd), and analog alarm slots.

// A scaled input cleared: texts empty, the given interface, the four range values 0, and slots
// 0..usedSlots-1 at the analog defaults.
template <typename Input>
void ClearScaledInput(Input& in, int16_t interface, int usedSlots)
{
    in.Name.clear();
    in.Unit.clear();
    in.Interface = interface;
    in.InputStart = 0;
    in.InputEnd = 0;
    in.ScaleStart = 0;
    in.ScaleEnd = 0;
    ClearAlarmSlots(in.Alarms, usedSlots, AlarmFlavour::Analog);
}

// File keys "NOMBRE" and "UNIDAD" of a channel with a name and a unit, for
// a KeyWriter or a KeyReader.
template <typename Pass, typename Input>
void NameUnitKeys(Pass& p, Input& in)
{
    p.text(QStringLiteral("NOMBRE"), in.Name);
    p.text(QStringLiteral("UNIDAD"), in.Unit);
}

// File keys "IE", "FE", "EqIE", "EqFE": the range and its equivalent.
template <typename Pass, typename Input>
void ScaleKeys(Pass& p, Input& in)
{
    p.number(QStringLiteral("IE"), in.InputStart);
    p.number(QStringLiteral("FE"), in.InputEnd);
    p.number(QStringLiteral("EqIE"), in.ScaleStart);
    p.number(QStringLiteral("EqFE"), in.ScaleEnd);
}

// "NOMBRE", "UNIDAD", "INTERFAZ" and the scale keys, in that order.
template <typename Pass, typename Input>
void ScaledInputKeys(Pass& p, Input& in)
{
    NameUnitKeys(p, in);
    p.number(QStringLiteral("INTERFAZ"), in.Interface);
    ScaleKeys(p, in);
}
