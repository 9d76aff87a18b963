#include "support/shown_screen_check.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QLayout>
#include <QPointer>

#include "core/theme/palette.h"
#include "support/navigation_driver.h"
#include "ui/kit/title_bar.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/screen.h"
#include "ui/paint/animation_clock.h"

namespace vorela::test {
namespace {

// A channel difference below this is noise (smooth scaling, dithering).
constexpr int kPixelTolerance = 24;

bool layoutHolds(const QLayout* layout, const QWidget* widget) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || layoutHolds(item->layout(), widget)) return true;
    }
    return false;
}

QString describe(const QWidget* widget) {
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()),
                                           widget->objectName());
}

// Widgets of the screen that cannot show although they should: placed in
// a layout of a shown parent and still hidden without anybody hiding them
// (added and never shown), or shown but with repainting switched off.
QStringList unshownWidgets(const Screen& screen) {
    QStringList found;
    if (!screen.updatesEnabled()) found << QStringLiteral("the screen never repaints");
    for (const QWidget* widget : screen.findChildren<QWidget*>()) {
        const QWidget* parent = widget->parentWidget();
        if (widget->isWindow() || !parent || !parent->isVisible()) continue;
        if (widget->isVisible() && !widget->updatesEnabled()) {
            found << describe(widget) + QStringLiteral(" never repaints");
        } else if (widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                   layoutHolds(parent->layout(), widget)) {
            found << describe(widget) + QStringLiteral(" was laid out but never shown");
        }
    }
    return found;
}

// The bottom of the screen's title bar, or 0 when it has none.
int contentTop(const Screen& screen) {
    for (const TitleBar* bar : screen.findChildren<TitleBar*>())
        if (bar->isVisible()) return bar->mapTo(&screen, QPoint(0, bar->height())).y();
    return 0;
}

// The share of the pixels of a and b from row top down that differ.
double differingShare(const QImage& first, const QImage& second, int top) {
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size() || top >= a.height()) return 0.0;
    qint64 differing = 0;
    for (int y = top; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = qMax(qMax(qAbs(qRed(ra[x]) - qRed(rb[x])), qAbs(qGreen(ra[x]) - qGreen(rb[x]))),
                               qAbs(qBlue(ra[x]) - qBlue(rb[x])));
            if (d > kPixelTolerance) ++differing;
        }
    }
    return double(differing) / (double(a.width()) * (a.height() - top));
}

// What the page looks like with nothing on it: the screen's own painting
// without its children, or the empty stack for a screen that paints all
// of its content itself.
QImage bareBackground(Screen& screen, const ShownScreenCase& row) {
    QImage bare(screen.size(), QImage::Format_RGB32);
    bare.fill(palette::color(palette::night));
    if (!row.paintsItself) screen.render(&bare, QPoint(), QRegion(), QWidget::RenderFlags());
    return bare;
}

// Holds the looping scenery still, so pictures taken at different moments
// compare equal.
void holdScenery(QWidget& widget) {
    for (paint::AnimationClock* clock : widget.findChildren<paint::AnimationClock*>()) clock->setClockValue(0.35);
}

}  // namespace

ShownScreenReport openAndInspect(const ShownScreenCase& row, QSize size) {
    ShownScreenReport report;
    Navigator navigator;
    navigator.resize(size);
    navigator.show();
    navigator.push(new Screen);
    settleNavigation(navigator);

    Screen* screen = row.make();
    if (row.holdScenery) holdScenery(*screen);
    navigator.push(screen);
    report.transitionRan = navigator.isTransitionRunning();
    const auto* transition = navigator.findChild<PageTransition*>();
    const QImage incoming = transition ? transition->incomingPicture().toImage() : QImage();
    report.transitionEnded = settleNavigation(navigator);
    report.isTop = navigator.top() == screen;
    if (!report.isTop) return report;
    if (row.holdScenery) holdScenery(*screen);

    report.unshownWidgets = unshownWidgets(*screen);
    report.contentTop = contentTop(*screen);
    const QImage shown = navigator.grab().toImage();
    report.paintedShare = differingShare(shown, bareBackground(*screen, row), report.contentTop);
    if (!incoming.isNull()) report.incomingDifference = differingShare(incoming, shown, 0);
    return report;
}

::testing::AssertionResult showsItsContent(const ShownScreenCase& row, const ShownScreenReport& report) {
    if (!report.transitionRan) return ::testing::AssertionFailure() << "the push did not animate";
    if (!report.transitionEnded) return ::testing::AssertionFailure() << "the transition never ended";
    if (!report.isTop) return ::testing::AssertionFailure() << "the screen is not on top";
    if (!report.unshownWidgets.isEmpty())
        return ::testing::AssertionFailure() << report.unshownWidgets.join(QStringLiteral("; ")).toStdString();
    if (report.paintedShare < row.minPaintedShare)
        return ::testing::AssertionFailure() << "only " << report.paintedShare * 100
                                             << " % of the page below the title bar (from y = " << report.contentTop
                                             << ") differs from the bare background";
    if (report.incomingDifference > row.maxIncomingDifference)
        return ::testing::AssertionFailure() << "the transition brought in a picture " << report.incomingDifference * 100
                                             << " % different from the settled screen";
    return ::testing::AssertionSuccess();
}

void PrintTo(const ShownScreenCase& row, std::ostream* out) { *out << row.name; }

std::string shownScreenParamName(const ::testing::TestParamInfo<ShownScreenParam>& info) {
    const auto& [row, size] = info.param;
    return std::string(row.name) + "_" + std::to_string(size.width());
}

}  // namespace vorela::test
