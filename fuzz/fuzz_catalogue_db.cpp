// A catalogue database file of any content: opening it, reading its version,
// its language table and its units fails cleanly or reads what is there.
#include "fandata/DbVersionCheck.h"
#include "fandata/Language.h"
#include "fandata/UnitTable.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Writes each input over one file in a temporary folder that lasts the whole process, then drives
// the catalogue readers over it along two paths. The data source path reads the version only when
// both the open and the language session succeed. The connection path reads a few text ids, sets
// units for three types, reads every field of every PALA row and runs the qryPale parameter query,
// whose CAdoComError is caught. Every outcome returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("fuzz.sqlite");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    RecordingMessageSink sink;
    CDataSource ds;
    if (OpenJetDataSource(&sink, path, QString(), QString(), ds)) {
        CDBLanguage cmd;
        if (cmd.OpenSession(&sink, ds))
            (void)ReadDbVersion(&cmd);
    }
    CAdoConnection conn(&sink);
    if (conn.Open(path)) {
        CLanguage lang;
        lang.Open("Italiano", &conn);
        QString text;
        for (int id : {0, 1, 534, 9502})
            lang.GetText(id, text);
        UnitTable units;
        for (int type : {1, 2, 9})
            units.SetUnit(&conn, type, 0);
        CAdoRecordset rs(&conn);
        if (rs.Open(adOpenKeyset, "select * from PALA", adLockOptimistic, adCmdText))
            for (; !rs.IsEOF(); rs.MoveNext())
                for (int i = 0; i <= rs.FieldCount(); ++i)
                    (void)rs.GetFieldValue(i);
        try {
            rs.OpenWithParameters("qryPale", {Variant(int32_t{1})});
        } catch (const CAdoComError&) {
        }
    }
    return 0;
}
