#pragma once

#include "platform/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// A record criteria as the readers write them for Locate ("IDDESCR = 12",
// "COLORE = 'Red' OR COLORE = 'Blue'"): comparisons of a field with a
// literal, joined by AND / OR and grouped in parentheses. It is evaluated on
// records already read, so a criteria never becomes SQL text.
class RecordCriteria {
public:
    // Parses the text against the recordset's field names (compared without
    // regard to case). With allowLogic false only one comparison is accepted.
    // An unknown field, an unknown operator or a malformed literal gives
    // nothing.
    static std::optional<RecordCriteria> Parse(const QString& text, const QStringList& fieldNames,
                                               bool allowLogic);

    bool Matches(const std::vector<Variant>& record) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};
