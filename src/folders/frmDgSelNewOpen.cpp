/*
 * Offers the choice between a new diagram, an existing one and neither, and ends with the matching
 * StartJob value through endWith. The two job buttons carry pictures painted here at run time,
 * icon and words together, instead of a button text. The constructor also widens the window so
 * that its caption fits into the title bar.
 */
#include "folders/frmDgSelNewOpen.h"

#include "platform/ui/widgets/FormKit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Must hold the longest words beside the icon: they start at x = 25, which leaves 87 pixels, and
// seven full-width characters of 12 pixels take 84.
constexpr int kPictureWidth = 112;
// What a title bar takes beside its caption: the window icon and the
// minimize, maximize and close buttons of the usual window managers.
constexpr int kTitleBarExtras = 150;
constexpr int kPictureHeight = 24;

// Selects which icon makePicture paints; both drawings stay left of x = 25, where the words begin.
enum class Artwork { NewDocument, OpenFolder };

void drawNewDocument(QPainter& p) {
    QPainterPath page;
    page.moveTo(4, 2);
    page.lineTo(14, 2);
    page.lineTo(19, 7);
    page.lineTo(19, 22);
    page.lineTo(4, 22);
    page.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // Adds the two inner edges of the folded corner; with the slanted edge of the page they close
    // the triangle. A polyline is not filled, so the page stays white beneath it.
    p.drawPolyline(QPolygonF({QPointF(14, 2), QPointF(14, 7), QPointF(19, 7)}));
}

void drawOpenFolder(QPainter& p) {
    p.setPen(QPen(QColor(128, 96, 0), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawPolygon(
        QPolygonF({QPointF(2, 6), QPointF(8, 6), QPointF(10, 8), QPointF(18, 8), QPointF(18, 20), QPointF(2, 20)}));
    // The front is painted after the back and covers its lower part. Both share the bottom edge
    // from 2 to 18, while the front's top reaches out to 22, which makes the folder look open.
    p.setBrush(QColor(255, 224, 120));
    p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(22, 11), QPointF(18, 20), QPointF(2, 20)}));
}

// The button's picture: an icon and the button's words on a transparent ground.
QPixmap makePicture(Artwork artwork, const QString& words) {
    QPixmap picture(kPictureWidth, kPictureHeight);
    // A new pixmap has undefined content, so it has to be cleared before painting; transparent
    // lets the button's own background show through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (artwork == Artwork::NewDocument)
        drawNewDocument(p);
    else
        drawOpenFolder(p);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(25, 0, kPictureWidth - 25, kPictureHeight), Qt::AlignLeft | Qt::AlignVCenter, words);
    return picture;
}

QPushButton* makePictureButton(QWidget* parent, const char* name, Artwork artwork, const QString& words) {
    QPushButton* button = FormKit::pushButton(QString(), parent, name);
    button->setIcon(QIcon(makePicture(artwork, words)));
    button->setIconSize(QSize(kPictureWidth, kPictureHeight));
    // The button has no text, only an icon, so assistive tools get its words from here.
    button->setAccessibleName(words);
    button->setMinimumHeight(kPictureHeight + 16);
    return button;
}

} // namespace

frmDgSelNewOpen::frmDgSelNewOpen(QWidget* parent) : JobForm(0, parent) {
    setWindowTitle(QStringLiteral("相続関係説明図"));
    cmdDiagramNew = makePictureButton(this, "cmdDiagramNew", Artwork::NewDocument, QStringLiteral("新規作成"));
    cmdFigure = makePictureButton(this, "cmdFigure", Artwork::OpenFolder, QStringLiteral("既存の図を開く"));
    cmdCancel = FormKit::pushButton(QStringLiteral("キャンセル"), this, "cmdCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdDiagramNew);
    layout->addWidget(cmdFigure);
    layout->addSpacing(8);
    layout->addWidget(cmdCancel);
    // The buttons alone make a window narrower than its caption, which the
    // title bar would then cut: a strut holds the window at the caption's
    // width (the form's layout fixes the window to what it holds).
    const int captionWidth = std::max(QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle()),
                                      fontMetrics().horizontalAdvance(windowTitle()));
    const QMargins margins = layout->contentsMargins();
    // The layout adds its margins around the strut, so they are taken off first. With a caption of
    // 84 and margins of 9 on each side the strut is 84 + 150 - 18 = 216, and the window comes to
    // 234, the caption plus the extras.
    layout->addItem(new QSpacerItem(captionWidth + kTitleBarExtras - margins.left() - margins.right(), 0,
                                    QSizePolicy::Fixed, QSizePolicy::Fixed));
    finishControls({cmdDiagramNew, cmdFigure, cmdCancel});

    connect(cmdDiagramNew, &QPushButton::clicked, this, &frmDgSelNewOpen::cmdDiagramNew_Click);
    connect(cmdFigure, &QPushButton::clicked, this, &frmDgSelNewOpen::cmdFigure_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSelNewOpen::cmdCancel_Click);
}

void frmDgSelNewOpen::cmdDiagramNew_Click() {
    endWith(StartJob::New);
}

void frmDgSelNewOpen::cmdFigure_Click() {
    endWith(StartJob::Open);
}

void frmDgSelNewOpen::cmdCancel_Click() {
    // Cancelling is reported as a job value of its own, by the same path as the two real choices.
    endWith(StartJob::None);
}
