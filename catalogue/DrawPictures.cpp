// Draws the pictures the main form shows into the picture folder of the demo
// data:
//
//   draw_pictures <FanSelvadon.sqlite> <fan_families.json> <picture folder>
//
// "LOGOIN.bmp", the maker's start picture, and one picture per blade type
// of PALA under the file name its BMP column gives: the impeller seen from
// the inlet inside its casing ring, with the blade count and hub of the
// series' most used hub, the blade planform and colour of its fan family,
// and the series' diameter and blade-angle ranges beside it. The pictures
// depend only on the inputs, so a rebuild gives the same bytes.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWidth = 360;
constexpr int kHeight = 200;
const QString kFontFamily = QStringLiteral("DejaVu Sans");

// How a family's impeller looks from the inlet.
struct Look {
    QString blade = QStringLiteral("profiled"); // sickle, profiled or symmetric
    double sweepDegrees = 15;                   // tip centre ahead of the root centre
    double rootChord = 0.45, tipChord = 0.55;   // fractions of the blade pitch
    QColor colour = QColor(120, 128, 140);
};

struct Series {
    QString name;
    QString file;
    int blades = 6;
    double hubRatio = 0.3; // hub diameter / impeller diameter
    QString hub;
    int minDiameter = 0, maxDiameter = 0;
    QString minAngle, maxAngle;
    Look look;
};

int Fail(const QString& what) {
    std::fprintf(stderr, "draw_pictures: %s\n", what.toLocal8Bit().constData());
    return 1;
}

// Every row of a query as texts, the `?` parameters bound to the integers given.
std::vector<QStringList> Query(sqlite3* db, const char* sql, const std::vector<sqlite3_int64>& values = {}) {
    std::vector<QStringList> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return rows;
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_int64(st, static_cast<int>(i) + 1, values[i]);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            row << (text ? QString::fromUtf8(text) : QString());
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
}

bool ReadLooks(const QString& path, std::map<QString, Look>& looks) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    for (const QJsonValue v : root.value(QStringLiteral("families")).toArray()) {
        const QJsonObject family = v.toObject();
        const QJsonObject p = family.value(QStringLiteral("picture")).toObject();
        Look look;
        look.blade = p.value(QStringLiteral("blade")).toString(look.blade);
        look.sweepDegrees = p.value(QStringLiteral("sweep")).toDouble(look.sweepDegrees);
        look.rootChord = p.value(QStringLiteral("root_chord")).toDouble(look.rootChord);
        look.tipChord = p.value(QStringLiteral("tip_chord")).toDouble(look.tipChord);
        const QJsonArray rgb = p.value(QStringLiteral("colour")).toArray();
        if (rgb.size() == 3)
            look.colour = QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
        looks[family.value(QStringLiteral("series")).toString()] = look;
    }
    return !looks.empty();
}

// A picture name from the database becomes a file of the output folder only
// when it is a plain file name.
bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

bool ReadSeries(sqlite3* db, const std::map<QString, Look>& looks, std::vector<Series>& out) {
    const auto types = Query(
        db,
        "SELECT IDTIPOPALA, DESCR, BMP FROM PALA WHERE BMP IS NOT NULL AND BMP <> '' ORDER BY IDTIPOPALA");
    for (const QStringList& t : types) {
        const sqlite3_int64 id = t[0].toLongLong();
        Series s;
        s.name = t[1];
        s.file = t[2];
        if (!IsPlainFileName(s.file)) {
            std::fprintf(stderr, "draw_pictures: picture name \"%s\" of %s is no plain file name\n",
                         s.file.toLocal8Bit().constData(), s.name.toLocal8Bit().constData());
            return false;
        }
        // The hub the series covers the widest diameter range with.
        const auto hub =
            Query(db,
                  "SELECT G.NPALE, G.MOZZO, G.DESCRGEOMETRIA, P.DIAMMIN, P.DIAMMAX "
                  "FROM GEOMETRIEPERPALA P JOIN GEOMETRIA G ON G.IDGEOMETRIA = P.IDGEOMETRIA "
                  "WHERE P.IDINFOPALA = ? ORDER BY P.DIAMMAX - P.DIAMMIN DESC, P.IDGEOMETRIA LIMIT 1",
                  {id});
        if (!hub.empty()) {
            s.blades = std::max(2, hub[0][0].toInt());
            const double middle = (hub[0][3].toDouble() + hub[0][4].toDouble()) / 2;
            if (middle > 0)
                s.hubRatio = std::clamp(hub[0][1].toDouble() / middle, 0.18, 0.6);
            s.hub = hub[0][2];
        }
        const auto diameters = Query(
            db, "SELECT MIN(DIAMETRO), MAX(DIAMETRO) FROM DIAMETRO WHERE IDPALA = ? OR IDPALA = -1", {id});
        if (!diameters.empty()) {
            s.minDiameter = diameters[0][0].toInt();
            s.maxDiameter = diameters[0][1].toInt();
        }
        const auto angles =
            Query(db, "SELECT ANGOLO FROM ANGOLIPERPALA WHERE IDPALA = ? ORDER BY IDANGOLO", {id});
        if (!angles.empty()) {
            s.minAngle = angles.front()[0];
            s.maxAngle = angles.back()[0];
        }
        const auto look = looks.find(s.name);
        if (look != looks.end())
            s.look = look->second;
        out.push_back(s);
    }
    return true;
}

QPointF Polar(double r, double degrees) {
    const double a = degrees * kPi / 180.0;
    return {r * std::cos(a), r * std::sin(a)};
}

// One blade from hub radius rh to tip radius rt, centred on angle 0 at the
// root; the impeller turns towards positive angles, so the sweep carries
// the tip ahead of the root.
QPainterPath Blade(const Look& look, double rh, double rt, int blades) {
    const double pitch = 360.0 / blades;
    const int steps = 24;
    auto centre = [&](double s) {
        if (look.blade == QLatin1String("sickle"))
            return look.sweepDegrees * std::pow(s, 1.7);
        return look.sweepDegrees * s;
    };
    auto halfWidth = [&](double s) {
        const double linear = look.rootChord + (look.tipChord - look.rootChord) * s;
        // A symmetric (reversible) blade is widest at mid-span with round ends.
        if (look.blade == QLatin1String("symmetric"))
            return pitch * (linear / 2 + 0.08 * std::sin(kPi * s));
        return pitch * linear / 2;
    };
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) { // leading edge, root to tip
        const double s = double(i) / steps;
        const QPointF p = Polar(rh + (rt - rh) * s, centre(s) + halfWidth(s));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    for (int i = 1; i <= 8; ++i) { // tip along the ring
        const double a = centre(1) + halfWidth(1) - 2 * halfWidth(1) * i / 8.0;
        path.lineTo(Polar(rt, a));
    }
    for (int i = steps; i >= 0; --i) { // trailing edge, tip to root
        const double s = double(i) / steps;
        path.lineTo(Polar(rh + (rt - rh) * s, centre(s) - halfWidth(s)));
    }
    path.closeSubpath();
    return path;
}

// The impeller in its casing seen from the inlet, centred on centre, ring
// radius R.
void DrawImpeller(QPainter& p, QPointF centre, double R, const Look& look, int blades, double hubRatio) {
    p.save();
    p.translate(centre);

    // Casing plate with its fixing holes.
    const double plate = R * 1.22;
    QLinearGradient steel(-plate, -plate, plate, plate);
    steel.setColorAt(0, QColor(214, 219, 226));
    steel.setColorAt(1, QColor(160, 168, 178));
    p.setPen(QPen(QColor(90, 98, 110), 1.2));
    p.setBrush(steel);
    p.drawRoundedRect(QRectF(-plate, -plate, 2 * plate, 2 * plate), R * 0.08, R * 0.08);
    p.setBrush(QColor(70, 76, 86));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(Polar(plate * 1.28, 45 + 90 * i), R * 0.045, R * 0.045);

    // The inlet ring (rolled venturi lip) and the dark duct behind it.
    QRadialGradient lip(QPointF(0, 0), R * 1.14);
    lip.setColorAt(0.86, QColor(110, 118, 130));
    lip.setColorAt(0.93, QColor(236, 240, 245));
    lip.setColorAt(1.0, QColor(130, 138, 150));
    p.setBrush(lip);
    p.drawEllipse(QPointF(0, 0), R * 1.14, R * 1.14);
    QRadialGradient duct(QPointF(0, 0), R);
    duct.setColorAt(0, QColor(64, 68, 76));
    duct.setColorAt(1, QColor(30, 33, 38));
    p.setBrush(duct);
    p.drawEllipse(QPointF(0, 0), R, R);

    // Blades.
    const double rh = R * hubRatio;
    const double rt = R * 0.975;
    const QPainterPath blade = Blade(look, rh * 0.92, rt, blades);
    for (int i = 0; i < blades; ++i) {
        p.save();
        p.rotate(-90 + 360.0 * i / blades);
        QLinearGradient shade(Polar(rh, 0), Polar(rt, look.sweepDegrees));
        shade.setColorAt(0, look.colour);
        shade.setColorAt(0.55, look.colour.lighter(135));
        shade.setColorAt(1, look.colour);
        p.setBrush(shade);
        p.setPen(QPen(look.colour.darker(220), 1.0));
        p.drawPath(blade);
        p.restore();
    }

    // Hub with its spinner and the bolt circle.
    QRadialGradient hub(QPointF(-rh * 0.35, -rh * 0.35), rh * 1.5);
    hub.setColorAt(0, QColor(238, 240, 244));
    hub.setColorAt(1, QColor(112, 120, 132));
    p.setBrush(hub);
    p.setPen(QPen(QColor(60, 66, 76), 1.2));
    p.drawEllipse(QPointF(0, 0), rh, rh);
    p.setBrush(QColor(86, 92, 104));
    p.setPen(Qt::NoPen);
    const int bolts = blades <= 6 ? blades : blades / 2 + blades % 2;
    for (int i = 0; i < bolts; ++i)
        p.drawEllipse(Polar(rh * 0.68, 360.0 * i / bolts), rh * 0.08, rh * 0.08);
    QRadialGradient spinner(QPointF(-rh * 0.12, -rh * 0.12), rh * 0.45);
    spinner.setColorAt(0, QColor(250, 250, 252));
    spinner.setColorAt(1, QColor(140, 148, 160));
    p.setBrush(spinner);
    p.setPen(QPen(QColor(70, 76, 86), 1));
    p.drawEllipse(QPointF(0, 0), rh * 0.36, rh * 0.36);
    p.restore();
}

QImage Canvas() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient back(0, 0, 0, kHeight);
    back.setColorAt(0, QColor(250, 251, 253));
    back.setColorAt(1, QColor(224, 230, 238));
    p.fillRect(image.rect(), back);
    p.setPen(QPen(QColor(150, 160, 174), 1));
    p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
    return image;
}

QFont Font(int pixels, bool bold = false) {
    QFont f(kFontFamily);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QImage DrawSeries(const Series& s) {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawImpeller(p, QPointF(100, 100), 68, s.look, s.blades, s.hubRatio);

    const QColor ink(28, 48, 80);
    p.setPen(ink);
    p.setFont(Font(34, true));
    p.drawText(QRectF(200, 22, 150, 44), Qt::AlignLeft | Qt::AlignVCenter, s.name);
    p.setPen(QPen(QColor(30, 90, 160), 3));
    p.drawLine(QPointF(202, 70), QPointF(340, 70));

    QStringList lines;
    if (s.maxDiameter > 0)
        lines << QStringLiteral("\u00D8 %1 \u2013 %2 mm").arg(s.minDiameter).arg(s.maxDiameter);
    if (!s.minAngle.isEmpty())
        lines << QStringLiteral("%1\u00B0 \u2013 %2\u00B0").arg(s.minAngle, s.maxAngle);
    if (!s.hub.isEmpty())
        lines << s.hub;
    p.setPen(ink);
    p.setFont(Font(15));
    double y = 84;
    for (const QString& line : lines) {
        p.drawText(QRectF(202, y, 150, 24), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += 28;
    }
    return image;
}

QImage DrawLogo() {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The maker's mark: a seven-blade impeller in a blue disc.
    const QPointF centre(78, 92);
    QRadialGradient disc(centre - QPointF(18, 18), 72);
    disc.setColorAt(0, QColor(62, 126, 204));
    disc.setColorAt(1, QColor(20, 60, 120));
    p.setBrush(disc);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, 58, 58);
    Look mark;
    mark.blade = QStringLiteral("sickle");
    mark.sweepDegrees = 30;
    mark.rootChord = 0.5;
    mark.tipChord = 0.42;
    mark.colour = QColor(236, 242, 250);
    p.save();
    p.translate(centre);
    const QPainterPath blade = Blade(mark, 12, 50, 7);
    p.setBrush(mark.colour);
    p.setPen(QPen(QColor(20, 60, 120), 1));
    for (int i = 0; i < 7; ++i) {
        p.save();
        p.rotate(-90 + 360.0 * i / 7);
        p.drawPath(blade);
        p.restore();
    }
    p.setBrush(QColor(250, 252, 255));
    p.drawEllipse(QPointF(0, 0), 14, 14);
    p.restore();

    p.setPen(QColor(20, 60, 120));
    p.setFont(Font(32, true));
    p.drawText(QRectF(146, 48, 210, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SELVADON"));
    p.setPen(QColor(70, 84, 104));
    p.setFont(Font(15));
    p.drawText(QRectF(148, 96, 210, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Industrial axial fans"));
    p.fillRect(QRectF(0, kHeight - 22, kWidth, 22), QColor(20, 60, 120));
    p.setPen(QColor(220, 230, 244));
    p.setFont(Font(12));
    p.drawText(QRectF(12, kHeight - 22, kWidth - 24, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Fan selection"));
    return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (image.save(path, "BMP"))
        return true;
    Fail(QStringLiteral("cannot write ") + path);
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: draw_pictures <FanSelvadon.sqlite> <fan_families.json> <picture folder>\n");
        return 2;
    }
    // Text needs a GUI application; no display is needed to draw into an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::map<QString, Look> looks;
    if (!ReadLooks(QString::fromLocal8Bit(argv[2]), looks))
        return Fail(QStringLiteral("cannot read the fan families of ") + QString::fromLocal8Bit(argv[2]));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return Fail(QStringLiteral("cannot open ") + QString::fromLocal8Bit(argv[1]));
    }
    std::vector<Series> series;
    const bool read = ReadSeries(db, looks, series);
    sqlite3_close(db);
    if (!read)
        return 1;

    const QDir folder(QString::fromLocal8Bit(argv[3]));
    if (!QDir().mkpath(folder.path()))
        return Fail(QStringLiteral("cannot create ") + folder.path());
    if (!Save(DrawLogo(), folder, QStringLiteral("LOGOIN.bmp")))
        return 1;
    for (const Series& s : series)
        if (!Save(DrawSeries(s), folder, s.file))
            return 1;
    return 0;
}
