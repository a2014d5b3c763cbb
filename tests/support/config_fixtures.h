#pragma once

#include "link/config_download.h"
#include "shell/models.h"
#include "shell/store.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

// A configuration as a technician leaves it: over the pages' defaults, every
// record the model uploads holds values other than its default, of every kind
// the pages offer (channels on and off, alarm slots enabled with a window,
// always, disabled, with each notification), plus values the upload cannot
// carry as they are (a slot never sent, action position 8, an empty phone or
// macro entry between filled ones, an always slot with a window left in it).
std::unique_ptr<ConfigStore> FilledStore(const ModelState& model);

// A device's configuration lines ("DNAME,Pozo", without "#BD" and number) as
// the download receives them: "#BD000DNAME,Pozo", ..., then "#BD"; every
// request starts again from line 000.
class ConfigLinesSource : public ConfigLineSource {
public:
    explicit ConfigLinesSource(QList<QByteArray> lines) : m_lines(std::move(lines)) {}
    std::optional<QString> requestConfiguration() override;
    std::optional<QString> nextLine() override;

private:
    std::optional<QString> line(int k) const;
    QList<QByteArray> m_lines;
    int m_next = 0;
};
