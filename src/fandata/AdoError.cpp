/*
 * Turns database error codes and CAdoComError objects into the text of the error box.
 * AdoCodeMessage names each listed code, ComErrorText joins code, message and description, and
 * ShowComErrorBox passes that text on with the error's source as caption.
 */
#include "fandata/AdoError.h"

#include "platform/MessageSink.h"

QString AdoCodeMessage(int32_t code) {
    switch (code) {
    case AdoCode::kOk:
        return QStringLiteral("The operation completed successfully.");
    case AdoCode::kFail:
        return QStringLiteral("Unspecified error");
    case AdoCode::kTypeMismatch:
        return QStringLiteral("Type mismatch.");
    case AdoCode::kPermissionDenied:
        return QStringLiteral("Permission denied.");
    case AdoCode::kErrorsInCommand:
        return QStringLiteral("Errors occurred in the command text.");
    case AdoCode::kNoTable:
        return QStringLiteral("The table does not exist.");
    case AdoCode::kBadArguments:
        return QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                              "conflict with one another.");
    case AdoCode::kNoCurrentRecord:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");
    case AdoCode::kItemNotFound:
        return QStringLiteral("Item cannot be found in the collection corresponding to the requested name "
                              "or ordinal.");
    default:
        // Unlisted codes show as eight lowercase hex digits of the unsigned value; code -1 gives
        // "Unknown error 0xffffffff".
        return QStringLiteral("Unknown error 0x%1").arg(static_cast<uint32_t>(code), 8, 16, QLatin1Char('0'));
    }
}

CAdoComError::CAdoComError(int32_t code, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString()), m_code(code), m_description(description),
      m_source(source) {}

QString ComErrorText(const CAdoComError& error) {
    // The code is printed as signed decimal: kFail appears as -2147467259.
    return QStringLiteral(" Error: ") + QString::number(error.Code()) + QStringLiteral(" Msg: ") +
           AdoCodeMessage(error.Code()) + QStringLiteral(" Description: ") + error.Description();
}

void ShowComErrorBox(MessageSink* sink, const CAdoComError& error) {
    ShowMessageTo(sink, ComErrorText(error), error.Source());
}
