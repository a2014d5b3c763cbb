#pragma once

#include "shell/ini.h"
#include "shell/prompts.h"
#include "shell/store.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// Helpers for tests of the configuration-file sections.

// GarbageStore with every value in a form its file key carries back
// unchanged: phone priorities, privileges and mask modes within their digit
// ranges and masks of tagged channel codes (the empty positions last), the
// sampling rate and totalizer weights among the values their lists show, day
// masks whole numbers, expansion channels in modes 0..5 with 4-20 mA or
// 0-10 V analog parts and the parts of the other modes at their defaults.
// Everything else (texts, flags, times, float and integer fields) is left as
// GarbageStore makes it.
std::unique_ptr<ConfigStore> FileGarbageStore();

// The lines of one section of a document's text (its "[name]" line first),
// joined by CR LF; empty when the section is missing.
QString SectionText(const QString& documentText, const QString& section);

// The section names of a document's text, in order.
QList<QString> SectionNames(const QString& documentText);

// A configuration file given as lines joined by CR LF.
IniFile FileOfLines(std::initializer_list<const char*> lines);

// Records what the core asked of the user.
class RecordingPrompts : public UserPrompts {
public:
    struct Message {
        QString title;
        QString text;
    };
    QList<Message> messages;

    void message(const QString& title, const QString& text) override { messages.append({title, text}); }
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> askPassword() override { return std::nullopt; }
};
