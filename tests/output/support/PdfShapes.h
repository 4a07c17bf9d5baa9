#pragma once
// The drawn shapes of a printed PDF as a reader sees them: every stroked
// line with its vertices and every filled rectangle, page by page in the
// order they are painted (a later fill hides what was stroked under it).
// Read through `pdftocairo -svg`, so that the test sees what the printer
// wrote, not what the program meant to write. Points, y downwards.
#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTransform>
#include <QXmlStreamReader>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// One stroked piece: the vertices of one subpath (a curve taken as the
// straight piece between its ends), in the order painted.
struct PdfStroke {
    int page = 0;
    int order = 0;
    std::vector<QPointF> points;
    bool closed = false;
    double width = 0;
};

// One filled shape whose outline is a rectangle along the axes.
struct PdfFill {
    int page = 0;
    int order = 0;
    QRectF rect;
};

struct PdfShapes {
    std::vector<PdfStroke> strokes;
    std::vector<PdfFill> fills;
    std::vector<QSizeF> pages;
};

namespace PdfShapesDetail {

inline QTransform parseTransform(const QString& text) {
    QTransform t;
    static const QRegularExpression item(QStringLiteral("(matrix|translate|scale)\\(([^)]*)\\)"));
    for (auto it = item.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList parts =
            m.captured(2).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
        std::vector<double> v;
        for (const QString& p : parts)
            v.push_back(p.toDouble());
        QTransform step;
        if (m.captured(1) == QStringLiteral("matrix") && v.size() == 6)
            step = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (m.captured(1) == QStringLiteral("translate") && !v.empty())
            step = QTransform::fromTranslate(v[0], v.size() > 1 ? v[1] : 0);
        else if (m.captured(1) == QStringLiteral("scale") && !v.empty())
            step = QTransform::fromScale(v[0], v.size() > 1 ? v[1] : v[0]);
        // SVG applies the leftmost item last.
        t = step * t;
    }
    return t;
}

// The paint of a shape from its style attribute and its own attributes.
inline QString paint(const QXmlStreamAttributes& a, const QString& key) {
    if (a.hasAttribute(key))
        return a.value(key).toString().trimmed();
    const QString style = a.value(QStringLiteral("style")).toString();
    for (const QString& decl : style.split(QLatin1Char(';'))) {
        const int colon = decl.indexOf(QLatin1Char(':'));
        if (colon > 0 && decl.left(colon).trimmed() == key)
            return decl.mid(colon + 1).trimmed();
    }
    return QString();
}

// The subpaths of a path's data (absolute M, L, H, V, C, Z as cairo writes).
struct SubPath {
    std::vector<QPointF> points;
    bool closed = false;
};

inline std::vector<SubPath> parsePath(const QString& d) {
    static const QRegularExpression token(QStringLiteral("[MLHVCZmlhvcz]|-?[\\d.]+(?:e-?\\d+)?"));
    std::vector<QString> tokens;
    for (auto it = token.globalMatch(d); it.hasNext();)
        tokens.push_back(it.next().captured(0));
    std::vector<SubPath> out;
    QChar command;
    QPointF at;
    size_t i = 0;
    auto number = [&]() { return i < tokens.size() ? tokens[i++].toDouble() : 0.0; };
    // Two coordinates in the order written (arguments of one call are not).
    auto point = [&]() {
        const double x = number();
        return QPointF(x, number());
    };
    while (i < tokens.size()) {
        if (tokens[i].size() == 1 && tokens[i].at(0).isLetter())
            command = tokens[i++].at(0).toUpper();
        if (command == QLatin1Char('M')) {
            at = point();
            out.push_back({{at}, false});
            command = QLatin1Char('L');
        } else if (command == QLatin1Char('L')) {
            at = point();
            if (!out.empty())
                out.back().points.push_back(at);
        } else if (command == QLatin1Char('H')) {
            at.setX(number());
            if (!out.empty())
                out.back().points.push_back(at);
        } else if (command == QLatin1Char('V')) {
            at.setY(number());
            if (!out.empty())
                out.back().points.push_back(at);
        } else if (command == QLatin1Char('C')) {
            point(), point();
            at = point();
            if (!out.empty())
                out.back().points.push_back(at);
        } else if (command == QLatin1Char('Z')) {
            if (!out.empty()) {
                out.back().closed = true;
                at = out.back().points.front();
            }
            command = QChar();
        } else {
            ++i; // anything else is skipped
        }
    }
    return out;
}

// The rectangle along the axes that a closed subpath outlines, if it does.
inline std::optional<QRectF> axisRect(const SubPath& s) {
    std::vector<QPointF> p = s.points;
    if (p.size() >= 2 && std::hypot(p.front().x() - p.back().x(), p.front().y() - p.back().y()) < 1e-3)
        p.pop_back();
    if (p.size() != 4)
        return std::nullopt;
    for (size_t k = 0; k < 4; ++k) {
        const QPointF a = p[k], b = p[(k + 1) % 4];
        if (std::fabs(a.x() - b.x()) > 1e-3 && std::fabs(a.y() - b.y()) > 1e-3)
            return std::nullopt;
    }
    double x0 = p[0].x(), x1 = x0, y0 = p[0].y(), y1 = y0;
    for (const QPointF& q : p) {
        x0 = std::min(x0, q.x()), x1 = std::max(x1, q.x());
        y0 = std::min(y0, q.y()), y1 = std::max(y1, q.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// The pieces of the polyline that lie within the clip (a rectangle along
// the axes), each cut where it leaves it.
inline std::vector<std::vector<QPointF>> clipped(const std::vector<QPointF>& points, const QRectF& clip) {
    std::vector<std::vector<QPointF>> pieces;
    std::vector<QPointF> piece;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        // The part [t0, t1] of the segment inside the clip.
        const QPointF a = points[k], d = points[k + 1] - points[k];
        double t0 = 0, t1 = 1;
        const double ps[] = {-d.x(), d.x(), -d.y(), d.y()};
        const double qs[] = {a.x() - clip.left(), clip.right() - a.x(), a.y() - clip.top(), clip.bottom() - a.y()};
        bool inside = true;
        for (int e = 0; e < 4 && inside; ++e) {
            if (std::fabs(ps[e]) < 1e-12)
                inside = qs[e] >= -1e-9;
            else if (ps[e] < 0)
                t0 = std::max(t0, qs[e] / ps[e]);
            else
                t1 = std::min(t1, qs[e] / ps[e]);
        }
        if (!inside || t0 > t1) {
            if (piece.size() >= 2)
                pieces.push_back(std::move(piece));
            piece.clear();
            continue;
        }
        if (t0 > 0 && piece.size() >= 2)
            pieces.push_back(std::move(piece));
        if (piece.empty() || t0 > 0)
            piece.assign(1, a + d * t0);
        piece.push_back(a + d * t1);
        if (t1 < 1) {
            if (piece.size() >= 2)
                pieces.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (piece.size() >= 2)
        pieces.push_back(std::move(piece));
    return pieces;
}

} // namespace PdfShapesDetail

// Every stroke and rectangular fill of the PDF, cut to the rectangles they
// are clipped to, as they print; none when the tool does not finish. Glyphs
// are left out: they are read as words (PdfWords).
inline std::optional<PdfShapes> ReadPdfShapes(const QString& pdf) {
    using namespace PdfShapesDetail;
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("pages.svg"));
    QProcess tool;
    tool.start(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), pdf, svg});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return std::nullopt;
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    PdfShapes shapes;
    QXmlStreamReader xml(&file);
    std::vector<QTransform> stack{QTransform()};
    // The rectangle each element's paint is clipped to, if any.
    std::vector<std::optional<QRectF>> clips{std::nullopt};
    std::map<QString, QRectF> clipRects; // by the clip path's id
    QString clipId;                      // the clip path being read
    int page = 0, order = 0, defs = 0;
    bool pageSet = false;
    QSizeF size;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType type = xml.readNext();
        if (type == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            const QXmlStreamAttributes a = xml.attributes();
            if (name == QStringLiteral("svg"))
                size = QSizeF(a.value(QStringLiteral("width")).toString().remove(QStringLiteral("pt")).toDouble(),
                              a.value(QStringLiteral("height")).toString().remove(QStringLiteral("pt")).toDouble());
            if (name == QStringLiteral("defs") || name == QStringLiteral("clipPath") ||
                name == QStringLiteral("symbol") || name == QStringLiteral("mask") ||
                name == QStringLiteral("pattern"))
                ++defs;
            // One page without a page set; else each <page> is one.
            if (name == QStringLiteral("svg")) {
                page = 1;
                shapes.pages.assign(1, size);
            }
            if (name == QStringLiteral("page")) {
                if (!pageSet)
                    shapes.pages.clear(), page = 0;
                pageSet = true;
                ++page;
                shapes.pages.push_back(size);
            }
            if (name == QStringLiteral("clipPath"))
                clipId = a.value(QStringLiteral("id")).toString();
            stack.push_back(parseTransform(a.value(QStringLiteral("transform")).toString()) * stack.back());
            std::optional<QRectF> clip = clips.back();
            static const QRegularExpression url(QStringLiteral("url\\(#([^)]*)\\)"));
            const QRegularExpressionMatch ref = url.match(a.value(QStringLiteral("clip-path")).toString());
            if (ref.hasMatch() && clipRects.count(ref.captured(1))) {
                const QRectF r = stack.back().mapRect(clipRects[ref.captured(1)]);
                clip = clip ? clip->intersected(r) : r;
            }
            clips.push_back(clip);
            if (name == QStringLiteral("path") && !clipId.isEmpty() && !clipRects.count(clipId)) {
                for (const SubPath& s : parsePath(a.value(QStringLiteral("d")).toString()))
                    if (const std::optional<QRectF> r = axisRect(s)) {
                        clipRects[clipId] = stack.back().mapRect(*r);
                        break;
                    }
            }
            if (name != QStringLiteral("path") || defs > 0)
                continue;
            const QTransform& t = stack.back();
            const QString fill = paint(a, QStringLiteral("fill"));
            const QString stroke = paint(a, QStringLiteral("stroke"));
            const std::vector<SubPath> subpaths = parsePath(a.value(QStringLiteral("d")).toString());
            ++order;
            if (!fill.isEmpty() && fill != QStringLiteral("none")) {
                for (const SubPath& s : subpaths) {
                    SubPath mapped = s;
                    for (QPointF& p : mapped.points)
                        p = t.map(p);
                    if (const std::optional<QRectF> r = axisRect(mapped)) {
                        const QRectF shown = clip ? r->intersected(*clip) : *r;
                        if (!shown.isEmpty())
                            shapes.fills.push_back({page, order, shown});
                    }
                }
            }
            // cairo leaves the stroke paint out where it is the default
            // (none) and writes "none" on fills only.
            if (!stroke.isEmpty() && stroke != QStringLiteral("none")) {
                const double width = paint(a, QStringLiteral("stroke-width")).toDouble() *
                                     std::sqrt(std::fabs(t.determinant()));
                for (const SubPath& s : subpaths) {
                    std::vector<QPointF> points;
                    for (const QPointF& p : s.points)
                        points.push_back(t.map(p));
                    if (s.closed && !points.empty())
                        points.push_back(points.front());
                    const std::vector<std::vector<QPointF>> pieces =
                        clip ? clipped(points, *clip) : std::vector<std::vector<QPointF>>{points};
                    // A closed outline stays one only where nothing of it is cut.
                    const bool whole = pieces.size() == 1 && pieces.front().size() == points.size();
                    for (std::vector<QPointF> piece : pieces) {
                        if (s.closed && whole)
                            piece.pop_back();
                        if (piece.size() >= 2)
                            shapes.strokes.push_back({page, order, std::move(piece), s.closed && whole, width});
                    }
                }
            }
        } else if (type == QXmlStreamReader::EndElement) {
            const QString name = xml.name().toString();
            if (name == QStringLiteral("defs") || name == QStringLiteral("clipPath") ||
                name == QStringLiteral("symbol") || name == QStringLiteral("mask") ||
                name == QStringLiteral("pattern"))
                --defs;
            if (name == QStringLiteral("clipPath"))
                clipId.clear();
            if (stack.size() > 1)
                stack.pop_back();
            if (clips.size() > 1)
                clips.pop_back();
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return shapes;
}

// A piece of a printed line: where it lies, on which page.
struct PdfLinePiece {
    int page = 0;
    QPointF a, b;
};

namespace PdfShapesDetail {

constexpr double Near = 0.3; // points: ends this close meet

inline bool samePoint(const QPointF& p, const QPointF& q) {
    return std::fabs(p.x() - q.x()) <= Near && std::fabs(p.y() - q.y()) <= Near;
}

// Whether p lies on the segment a-b, its ends left out.
inline bool onSegmentInside(const QPointF& p, const QPointF& a, const QPointF& b) {
    if (samePoint(p, a) || samePoint(p, b))
        return false;
    const QRectF span = QRectF(a, b).normalized().adjusted(-Near, -Near, Near, Near);
    if (!span.contains(p))
        return false;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (length <= 0)
        return false;
    const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
    return std::fabs(cross) / length <= Near;
}

// The open segments (not frames) of the strokes, page by page.
struct Segment {
    int page = 0;
    int order = 0;
    QPointF a, b;
};

inline std::vector<Segment> openSegments(const PdfShapes& shapes) {
    std::vector<Segment> out;
    for (const PdfStroke& s : shapes.strokes) {
        if (s.closed)
            continue;
        // A curve comes as many tiny steps (a hop over a crossing line):
        // they are joined into pieces at least a meeting distance long.
        QPointF from = s.points.front();
        for (size_t k = 1; k < s.points.size(); ++k)
            if (!samePoint(from, s.points[k])) {
                out.push_back({s.page, s.order, from, s.points[k]});
                from = s.points[k];
            }
    }
    return out;
}

// The parts [t0, t1] of the segment (t from 0 at a to 1 at b) that fills
// painted after it hide, merged.
inline std::vector<std::pair<double, double>> hiddenParts(const Segment& s, const PdfShapes& shapes) {
    std::vector<std::pair<double, double>> parts;
    for (const PdfFill& f : shapes.fills) {
        if (f.page != s.page || f.order <= s.order)
            continue;
        // Clip the segment to the fill's inside (a line along its edge shows).
        double t0 = 0, t1 = 1;
        const double d[2] = {s.b.x() - s.a.x(), s.b.y() - s.a.y()};
        const double from[2] = {s.a.x(), s.a.y()};
        const double lo[2] = {f.rect.left(), f.rect.top()}, hi[2] = {f.rect.right(), f.rect.bottom()};
        bool inside = true;
        for (int axis = 0; axis < 2 && inside; ++axis) {
            if (std::fabs(d[axis]) < 1e-9) {
                inside = from[axis] > lo[axis] + 0.05 && from[axis] < hi[axis] - 0.05;
                continue;
            }
            double u0 = (lo[axis] - from[axis]) / d[axis], u1 = (hi[axis] - from[axis]) / d[axis];
            if (u0 > u1)
                std::swap(u0, u1);
            t0 = std::max(t0, u0), t1 = std::min(t1, u1);
            inside = t0 < t1;
        }
        if (inside)
            parts.push_back({t0, t1});
    }
    std::sort(parts.begin(), parts.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& p : parts)
        if (!merged.empty() && p.first <= merged.back().second + 1e-9)
            merged.back().second = std::max(merged.back().second, p.second);
        else
            merged.push_back(p);
    return merged;
}

} // namespace PdfShapesDetail

// The pieces of printed lines hidden under a box's fill where the line does
// not end: a line may vanish into a box only to stop there (or to bend on,
// hidden all the way, to where it stops). A piece hidden in the middle of a
// line, or one after which the line shows again, is a line running under a
// box it does not join. Frames (closed strokes) are no lines.
inline std::vector<PdfLinePiece> HiddenLinePieces(const PdfShapes& shapes) {
    using namespace PdfShapesDetail;
    const std::vector<Segment> segments = openSegments(shapes);
    std::vector<std::vector<std::pair<double, double>>> hidden(segments.size());
    for (size_t i = 0; i < segments.size(); ++i)
        hidden[i] = hiddenParts(segments[i], shapes);
    const auto wholeHidden = [&](size_t i) {
        return hidden[i].size() == 1 && hidden[i][0].first <= 1e-6 && hidden[i][0].second >= 1 - 1e-6;
    };
    const auto bends = [&](size_t i, size_t k) {
        const QPointF u = segments[i].b - segments[i].a, v = segments[k].b - segments[k].a;
        const double dot = (u.x() * v.x() + u.y() * v.y()) / (std::hypot(u.x(), u.y()) * std::hypot(v.x(), v.y()));
        return std::fabs(dot) < 0.5;
    };
    // Whether the end p of segment i, hidden, is where the line ends: no
    // bend there that shows again further on (the several lines of one box
    // meet at its anchor and go on straight), and no other line met there.
    std::function<bool(size_t, const QPointF&, int)> hiddenToItsEnd = [&](size_t i, const QPointF& p, int depth) {
        if (depth > 8)
            return false;
        for (size_t k = 0; k < segments.size(); ++k) {
            if (k == i || segments[k].page != segments[i].page)
                continue;
            const Segment& o = segments[k];
            if (onSegmentInside(p, o.a, o.b))
                return false;
            if (!samePoint(p, o.a) && !samePoint(p, o.b))
                continue;
            if (!bends(i, k))
                continue;
            if (!wholeHidden(k) || !hiddenToItsEnd(k, samePoint(p, o.a) ? o.b : o.a, depth + 1))
                return false;
        }
        return true;
    };
    std::vector<PdfLinePiece> out;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        for (const auto& [t0, t1] : hidden[i]) {
            const QPointF a = s.a + (s.b - s.a) * t0, b = s.a + (s.b - s.a) * t1;
            const bool atStart = t0 <= 1e-6 && hiddenToItsEnd(i, s.a, 0);
            const bool atEnd = t1 >= 1 - 1e-6 && hiddenToItsEnd(i, s.b, 0);
            if (!atStart && !atEnd)
                out.push_back({s.page, a, b});
        }
    }
    return out;
}

// The ends of printed lines that stop in the open: on no box's fill and on
// no other line. A relation line ends in the box of its person or on the
// line it hangs from.
inline std::vector<PdfLinePiece> LooseLineEnds(const PdfShapes& shapes) {
    using namespace PdfShapesDetail;
    const std::vector<Segment> segments = openSegments(shapes);
    std::vector<PdfLinePiece> out;
    for (size_t i = 0; i < segments.size(); ++i)
        for (const QPointF& p : {segments[i].a, segments[i].b}) {
            bool met = false;
            for (size_t k = 0; k < segments.size() && !met; ++k)
                met = k != i && segments[k].page == segments[i].page &&
                      (samePoint(p, segments[k].a) || samePoint(p, segments[k].b) ||
                       onSegmentInside(p, segments[k].a, segments[k].b));
            for (const PdfFill& f : shapes.fills)
                met = met || (f.page == segments[i].page && f.rect.adjusted(-Near, -Near, Near, Near).contains(p));
            if (!met)
                out.push_back({segments[i].page, p, p});
        }
    return out;
}
