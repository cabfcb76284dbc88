/*
 * Parses a criteria text once into a tree of nodes and tests records against it. Tokenize splits
 * the text into names, numbers, quoted text, operators and parentheses, ending with an End token.
 * Parser builds the tree by recursive descent, with AND binding tighter than OR and a comparison
 * resolving its field name to an index in the given field list. Evaluate walks the tree over a
 * record's values by that index. Any tokenizing or parsing failure makes Parse return nothing, and
 * a criteria without a root matches no record.
 */
#include "fandata/RecordCriteria.h"

#include <QRegularExpression>

// And and Or nodes use only left and right. A Compare node uses field (an index into the field
// names given to Parse), op and literal.
struct RecordCriteria::Node {
    enum class Kind { And, Or, Compare } kind = Kind::Compare;
    std::shared_ptr<const Node> left, right;
    int field = -1;
    QString op;
    Variant literal;
};

namespace {

using Node = RecordCriteria::Node;

// Name covers bare words, including AND, OR, LIKE and NULL, which only the parser tells apart, as
// well as bracketed names.
struct Token {
    enum class Kind { Name, Number, Text, Op, LParen, RParen, End } kind;
    QString text;
};

// Splits the criteria text into tokens; false on a character it does not know
// or an unterminated literal.
bool Tokenize(const QString& s, std::vector<Token>& out) {
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('(')) {
            out.push_back({Token::Kind::LParen, QStringLiteral("(")});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.push_back({Token::Kind::RParen, QStringLiteral(")")});
            ++i;
        } else if (c == QLatin1Char('[')) {
            // A bracketed name takes everything up to the next ], spaces included: "[Order Date]"
            // gives the name Order Date.
            const int end = s.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                return false;
            out.push_back({Token::Kind::Name, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            // 'text' with '' for a quote inside; #date# kept as text.
            QString text;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == c) {
                    // Only a single quote can be doubled: 'O''Neil' gives O'Neil, while inside
                    // #...# the next # always closes.
                    if (c == QLatin1Char('\'') && j + 1 < n && s[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                text += s[j++];
            }
            if (!closed)
                return false;
            out.push_back({Token::Kind::Text, text});
            // j is on the closing delimiter, so scanning resumes after it.
            i = j + 1;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            // A second character is taken only when it is = after any of the three, or > after <.
            // So "<>" and ">=" are one token, while "><" is two.
            if (i + 1 < n &&
                (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>'))))
                op += s[++i];
            out.push_back({Token::Kind::Op, op});
            ++i;
        } else if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) {
            int j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.') || s[j] == QLatin1Char('e') ||
                             s[j] == QLatin1Char('E') ||
                             ((s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')) &&
                              (s[j - 1] == QLatin1Char('e') || s[j - 1] == QLatin1Char('E')))))
                ++j;
            out.push_back({Token::Kind::Number, s.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            out.push_back({Token::Kind::Name, s.mid(i, j - i)});
            i = j;
        } else {
            return false;
        }
    }
    // The End token lets Peek and Next stay inside the vector after the last real token.
    out.push_back({Token::Kind::End, QString()});
    return true;
}

class Parser {
public:
    // Keeps references to the token and field lists, so both must outlive the parser; Parse passes
    // its own locals.
    Parser(const std::vector<Token>& tokens, const QStringList& fields, bool allowLogic)
        : m_t(tokens), m_fields(fields), m_allowLogic(allowLogic) {}

    // With allowLogic false the whole text must be one comparison, with no parentheses, AND or OR.
    // Tokens left before End fail the parse, as in "A = 1 B".
    std::shared_ptr<const Node> Run() {
        auto node = m_allowLogic ? Or() : Compare();
        if (!node || Peek().kind != Token::Kind::End)
            return nullptr;
        return node;
    }

private:
    const Token& Peek() const { return m_t[m_i]; }
    // Stops on the last token (End) instead of moving past it, so reading beyond the end keeps
    // returning End.
    const Token& Next() { return m_t[m_i < m_t.size() - 1 ? m_i++ : m_i]; }
    bool IsWord(const char* w) const {
        return Peek().kind == Token::Kind::Name &&
               Peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    std::shared_ptr<const Node> Join(Node::Kind kind, std::shared_ptr<const Node> l,
                                     std::shared_ptr<const Node> r) {
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // OR is left-associative: "a=1 OR b=2 OR c=3" becomes Or(Or(a,b),c).
    std::shared_ptr<const Node> Or() {
        auto l = And();
        while (l && IsWord("OR")) {
            Next();
            auto r = And();
            if (!r)
                return nullptr;
            l = Join(Node::Kind::Or, l, r);
        }
        return l;
    }

    // AND binds tighter than OR, so "a=1 OR b=2 AND c=3" becomes Or(a=1, And(b=2,c=3)).
    std::shared_ptr<const Node> And() {
        auto l = Primary();
        while (l && IsWord("AND")) {
            Next();
            auto r = Primary();
            if (!r)
                return nullptr;
            l = Join(Node::Kind::And, l, r);
        }
        return l;
    }

    std::shared_ptr<const Node> Primary() {
        if (Peek().kind == Token::Kind::LParen) {
            Next();
            auto inner = Or();
            if (!inner || Peek().kind != Token::Kind::RParen)
                return nullptr;
            Next();
            return inner;
        }
        return Compare();
    }

    // Field names match without regard to case, and the first equal name in the list gives the
    // index. The operator is an Op token or the word LIKE. The literal must be a number, quoted
    // text or the word NULL, and LIKE takes only text.
    std::shared_ptr<const Node> Compare() {
        const Token name = Next();
        if (name.kind != Token::Kind::Name)
            return nullptr;
        int field = -1;
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].compare(name.text, Qt::CaseInsensitive) == 0) {
                field = i;
                break;
            }
        if (field < 0)
            return nullptr;
        QString op;
        if (Peek().kind == Token::Kind::Op) {
            op = Next().text;
        } else if (IsWord("LIKE")) {
            Next();
            op = QStringLiteral("LIKE");
        } else {
            return nullptr;
        }
        const Token value = Next();
        Variant literal;
        if (value.kind == Token::Kind::Number) {
            bool ok = false;
            const double d = value.text.toDouble(&ok);
            if (!ok)
                return nullptr;
            literal = Variant(d);
        } else if (value.kind == Token::Kind::Text) {
            literal = Variant(value.text);
        } else if (value.kind == Token::Kind::Name &&
                   value.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            literal = Variant::Null();
        } else {
            return nullptr;
        }
        if (op == QLatin1String("LIKE") && !literal.IsText())
            return nullptr;
        auto n = std::make_shared<Node>();
        n->field = field;
        n->op = op;
        n->literal = literal;
        return n;
    }

    const std::vector<Token>& m_t;
    size_t m_i = 0;
    const QStringList& m_fields;
    bool m_allowLogic;
};

// Turns the pattern into an anchored regular expression: * and % stand for any run, ? and _ for
// one character, and everything else is escaped. So "Re*" matches "red" but not "bred". The match
// ignores case and lets wildcards span line breaks.
bool LikeMatches(const QString& value, const QString& pattern) {
    QString rx;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*') || c == QLatin1Char('%'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('?') || c == QLatin1Char('_'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                          QRegularExpression::CaseInsensitiveOption |
                              QRegularExpression::DotMatchesEverythingOption);
    return re.match(value).hasMatch();
}

// AND and OR evaluate both sides lazily, left first. A field index beyond the record gives false
// rather than an out-of-range read.
bool Evaluate(const Node& n, const std::vector<Variant>& record) {
    if (n.kind == Node::Kind::And)
        return Evaluate(*n.left, record) && Evaluate(*n.right, record);
    if (n.kind == Node::Kind::Or)
        return Evaluate(*n.left, record) || Evaluate(*n.right, record);
    if (n.field < 0 || static_cast<size_t>(n.field) >= record.size())
        return false;
    const Variant& v = record[static_cast<size_t>(n.field)];
    // Against NULL only = and <> mean anything, and an empty value counts as null.
    if (n.literal.IsNull()) {
        const bool isNull = v.IsNull() || v.IsEmpty();
        if (n.op == QLatin1String("="))
            return isNull;
        if (n.op == QLatin1String("<>"))
            return !isNull;
        return false;
    }
    // A null or empty value fails every other comparison, <> included.
    if (v.IsNull() || v.IsEmpty())
        return false;
    if (n.op == QLatin1String("LIKE"))
        return LikeMatches(v.ToString(), n.literal.ToString());
    int cmp = 0;
    // Numbers compare numerically only when both sides are numbers; otherwise both sides compare
    // as text.
    if (n.literal.IsNumber() && v.IsNumber()) {
        const double a = v.ToDouble(), b = n.literal.ToDouble();
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        // Text comparison ignores letter case, as the old provider did.
        cmp = v.ToString().compare(n.literal.ToString(), Qt::CaseInsensitive);
        // The compare result can have any magnitude, so it is reduced to -1, 0 or 1 before the
        // operator checks.
        cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
    }
    if (n.op == QLatin1String("="))
        return cmp == 0;
    if (n.op == QLatin1String("<>"))
        return cmp != 0;
    if (n.op == QLatin1String("<"))
        return cmp < 0;
    if (n.op == QLatin1String(">"))
        return cmp > 0;
    if (n.op == QLatin1String("<="))
        return cmp <= 0;
    if (n.op == QLatin1String(">="))
        return cmp >= 0;
    // An operator token the tokenizer accepts but that is not listed here matches nothing.
    return false;
}

} // namespace

std::optional<RecordCriteria> RecordCriteria::Parse(const QString& text, const QStringList& fieldNames,
                                                    bool allowLogic) {
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens))
        return std::nullopt;
    Parser parser(tokens, fieldNames, allowLogic);
    auto root = parser.Run();
    if (!root)
        return std::nullopt;
    RecordCriteria c;
    c.m_root = std::move(root);
    return c;
}

// A RecordCriteria built without Parse has no root and matches no record.
bool RecordCriteria::Matches(const std::vector<Variant>& record) const {
    return m_root && Evaluate(*m_root, record);
}
