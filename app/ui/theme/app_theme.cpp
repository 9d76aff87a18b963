/*
 * Builds the application's dark look as two plain values, a palette and a style sheet text, both
 * coloured from the shared palette constants. palette() and styleSheet() compute fresh results and
 * touch no application state; darkTheme() is the step that installs both on the running
 * application. Standard widgets read their colours from the palette, while the style sheet adds
 * what a palette cannot express, such as rounded borders, padding and hover states. Fonts are
 * handled apart from the theme by loadApplicationFonts, which works on Qt's font database and so
 * needs the application object to exist first.
 */
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

#include "core/theme/palette.h"

namespace vorela {

using palette::color;

// Sets the roles group by group on a default palette; a role that is not named here keeps whatever
// Qt gives it.
QPalette AppTheme::palette() {
    QPalette p;
    const QColor white(Qt::white);
    // Active and Inactive get identical colours, so a window does not change its look when it
    // loses the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, color(palette::night));
        p.setColor(group, QPalette::WindowText, white);
        p.setColor(group, QPalette::Base, color(palette::surfaceNavy));
        p.setColor(group, QPalette::AlternateBase, color(palette::snackNavy));
        p.setColor(group, QPalette::Text, white);
        p.setColor(group, QPalette::PlaceholderText, color(palette::lavender, 0.7));
        p.setColor(group, QPalette::Button, color(palette::surfaceNavy));
        p.setColor(group, QPalette::ButtonText, white);
        p.setColor(group, QPalette::BrightText, white);
        p.setColor(group, QPalette::Highlight, color(palette::brandPink));
        p.setColor(group, QPalette::HighlightedText, white);
        p.setColor(group, QPalette::Link, color(palette::cyan));
        p.setColor(group, QPalette::LinkVisited, color(palette::violet));
        p.setColor(group, QPalette::ToolTipBase, color(palette::snackNavy));
        p.setColor(group, QPalette::ToolTipText, white);
        p.setColor(group, QPalette::Light, color(palette::snackNavy));
        p.setColor(group, QPalette::Midlight, color(palette::surfaceNavy));
        p.setColor(group, QPalette::Mid, color(palette::lavender, 0.3));
        p.setColor(group, QPalette::Dark, color(palette::night));
        p.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
    }
    // Disabled is filled in separately with its own short list: the surfaces stay the same as
    // above, while texts share one faded lavender and the highlight drops to 0.4 opacity. A new
    // text role added to the loop needs its disabled colour here too.
    const QColor disabledText = color(palette::lavender, 0.45);
    p.setColor(QPalette::Disabled, QPalette::Window, color(palette::night));
    p.setColor(QPalette::Disabled, QPalette::Base, color(palette::surfaceNavy));
    p.setColor(QPalette::Disabled, QPalette::Button, color(palette::surfaceNavy));
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, color(palette::brandPink, 0.4));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return p;
}

// Joins independent blocks of rules into one text. Each block fills its placeholders with a single
// arg call taking several strings, which replaces them in one pass, so the number of arguments
// must match the highest placeholder.
QString AppTheme::styleSheet() {
    // Writes a colour in style sheet syntax. The fourth number is QColor's integer alpha from 0 to
    // 255, not the 0..1 opacity passed in: a fully opaque colour ends in 255.
    const auto rgba = [](QRgb rgb, double opacity) {
        const QColor c = color(rgb, opacity);
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    // The button rules select on the dynamic property "variant", so a button without it is left
    // alone. Qt evaluates such selectors when it polishes the widget; changing the property later
    // needs a new polish to show.
    QString css;
    // Filled and outlined buttons (the kit's FilledButton / OutlinedButton).
    css += QStringLiteral(
               "QPushButton[variant=\"filled\"] {"
               " background-color: %1; color: white; font-weight: 900;"
               " min-height: 48px; border: none; border-radius: 16px; padding: 0 22px; }"
               "QPushButton[variant=\"filled\"]:hover { background-color: %2; }"
               "QPushButton[variant=\"filled\"]:pressed { background-color: %3; }"
               "QPushButton[variant=\"filled\"]:disabled { background-color: %4; color: %5; }")
               .arg(rgba(palette::brandPink, 1.0), QColor::fromRgba(palette::brandPink).lighter(112).name(),
                    QColor::fromRgba(palette::brandPink).darker(115).name(), rgba(palette::brandPink, 0.3),
                    rgba(palette::lavender, 0.6));
    // The order of the states matters: a pressed button is usually hovered as well, both selectors
    // weigh the same, and the later rule wins. The pressed rule sets only the fill, so the
    // stronger hover border stays visible during the click.
    css += QStringLiteral(
               "QPushButton[variant=\"outlined\"] {"
               " background-color: transparent; color: white; font-weight: 900;"
               " min-height: 48px; border: 1px solid %1; border-radius: 16px; padding: 0 22px; }"
               "QPushButton[variant=\"outlined\"]:hover { background-color: %2; border-color: %3; }"
               "QPushButton[variant=\"outlined\"]:pressed { background-color: %4; }"
               "QPushButton[variant=\"outlined\"]:disabled { color: %5; border-color: %6; }")
               .arg(rgba(palette::gold, 0.36), rgba(palette::gold, 0.08), rgba(palette::gold, 0.6),
                    rgba(palette::gold, 0.16), rgba(palette::lavender, 0.5), rgba(palette::gold, 0.18));
    // Text inputs.
    css += QStringLiteral(
               "QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox {"
               " background-color: %1; color: white; border: 1px solid %2; border-radius: 18px;"
               " padding: 10px 14px; selection-background-color: %3; }"
               "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus,"
               " QDoubleSpinBox:focus { border: 1px solid %4; }"
               "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled { color: %5; }")
               .arg(rgba(palette::night, 0.38), rgba(0xFFFFFFFF, 0.10), rgba(palette::brandPink, 0.6),
                    rgba(palette::gold, 0.70), rgba(palette::lavender, 0.5));
    // Title bars: transparent, white, centred title.
    css += QStringLiteral(
        "vorela--TitleBar { background: transparent; }"
        "vorela--TitleBar QLabel#titleBarTitle { color: white; font-size: 20px; font-weight: 800; }");
    // Zero-height line buttons remove the arrows, and the transparent pages leave just the handle
    // to see. Its minimum height keeps it large enough to grab in very long content. Horizontal
    // scroll bars are not covered by these rules.
    css += QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 36px; }"
               "QScrollBar::handle:vertical:hover { background: %2; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
               .arg(rgba(palette::lavender, 0.28), rgba(palette::lavender, 0.5));
    css += QStringLiteral("QToolTip { background-color: %1; color: white; border: 1px solid %2;"
                          " border-radius: 8px; padding: 6px 10px; }")
               .arg(rgba(palette::snackNavy, 1.0), rgba(palette::cyan, 0.3));
    return css;
}

// The cast yields null when there is no application object or it is not a QApplication; the
// palette is then just returned. Calling it again replaces the earlier palette and style sheet,
// including a style sheet set by other code.
QPalette AppTheme::darkTheme() {
    const QPalette p = palette();
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->setPalette(p);
        app->setStyleSheet(styleSheet());
    }
    return p;
}

void loadApplicationFonts() {
    // The icon font is never installed system-wide, so its presence tells
    // whether the embedded fonts were registered already.
    if (!QFontDatabase::families().contains(QString::fromLatin1(kMaterialIconsFamily))) {
        // The listing returns bare file names, so the resource folder is put in front again before
        // each font is registered.
        const QStringList fonts = QDir(QStringLiteral(":/fonts")).entryList({QStringLiteral("*.ttf")});
        for (const QString& file : fonts) QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file);
    }
    // This part runs on every call, even when the fonts were registered before, so a repeated call
    // also restores the default font.
    QFont font(QString::fromLatin1(kRobotoFamily));
    font.setPointSizeF(10.5);
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
}

}  // namespace vorela
