#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// Channel codes as the device numbers the channels that can raise an alarm,
// and the short tags the program shows and stores for them:
//
//   "AI0".."AI3"    0..3     analog inputs
//   "FL0".."FL7"    12..19   flow inputs
//   "DI0".."DI7"    21..28   digital inputs
//   "MB0".."MB31"   29..60   MODBUS channels ("EX0".."EX31" on the J400:
//                            its expansion channels 0..31)
//   "FG0".."FG15"   61..76   flags
//   "DI8"           97       digital input 8
//   "PB0".."PB3"    105..108 1-Wire probes
//   "EX32".."EX127" 117..212 expansion channels 32..127
//
// Every other code has no tag. Code 255 marks an empty position of a phone
// mask.

inline constexpr int16_t EmptyChannelCode = 255;

// The code of a tag (exact, case-sensitive). "MB" n and "EX" n for n = 0..31
// both give 29 + n whatever the model. A text that is not a tag of the
// table ("ai0", "AI 0", "FG16", "MB32", "") gives EmptyChannelCode, never a
// real channel.
int16_t ChannelNameToCode(QStringView name);

// The tag of a code; codes 29..60 are "EX" n when isJ400 is set (the J400
// model, not the J400 MODBUS) and "MB" n otherwise. A code without a tag,
// 255 included, gives "".
QString ChannelCodeToName(int code, bool isJ400);
