// Draws every picture and icon the application ships, and synthesises the
// background music loop. Usage: assetgen OUT_ASSETS_DIR [only-name...]
// writes images/, icons/ and sounds/ under OUT_ASSETS_DIR.
// assetgen --sheet OUT.png PICTURE... lays pictures side by side on the
// night colour, 300 px high, for reviewing them.
#include "art.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace assetgen;

namespace {

// Pictures that cannot be read are skipped silently, so the result only tells whether the sheet
// itself was saved.
bool writeContactSheet(const QString& outPath, const QStringList& inputs) {
    constexpr int kHeight = 300;
    std::vector<QImage> images;
    int width = 0;
    for (const QString& path : inputs) {
        QImage image(path);
        if (image.isNull()) continue;
        images.push_back(image.scaledToHeight(kHeight, Qt::SmoothTransformation));
        // Each picture adds its scaled width plus a 10 px gap, and the drawing loop below must
        // advance by the same sum. The last gap stays as a margin on the right.
        width += images.back().width() + 10;
    }
    // If no input could be read the width is still 0; the minimum of 1 keeps the image valid, and
    // a bare strip is written.
    QImage sheet = canvas(std::max(1, width), kHeight, kNight);
    QPainter p(&sheet);
    int x = 0;
    for (const QImage& image : images) {
        p.drawImage(x, 0, image);
        x += image.width() + 10;
    }
    // Ends painting so that the sheet is complete and released before it is saved.
    p.end();
    return save(sheet, outPath);
}

}  // namespace

// Exit codes are 0 when everything asked for was written, 1 when something failed and 2 when the
// arguments are missing. The application object comes first because Qt's font handling depends on
// it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: assetgen OUT_ASSETS_DIR [name...]\n");
        return 2;
    }
    if (args.at(1) == "--sheet" && args.size() > 3) return writeContactSheet(args.at(2), args.mid(3)) ? 0 : 1;
    const QDir out(args.at(1));
    const QStringList only = args.mid(2);
    loadFonts();

    // Pairs a path below the output directory with the function that paints it. The entries are
    // callables, so a picture that is filtered out costs no drawing time. The path doubles as the
    // text that name filters are matched against.
    const std::vector<std::pair<QString, std::function<QImage()>>> pictures = {
        {"images/fondo.png", makeFondo},
        {"images/splash.png", makeSplash},
        {"images/logo.png", makeLogo},
        {"images/diamond_blue.png",
         [] { return makeDiamond({QColor(0xB8, 0xEE, 0xFF), QColor(0x1E, 0x9C, 0xFF), QColor(0x06, 0x2A, 0x78)}, kCyan); }},
        {"images/diamond_pink.png",
         [] { return makeDiamond({QColor(0xFF, 0xC0, 0xEA), kPink, QColor(0x70, 0x06, 0x4A)}, kPink); }},
        {"images/diamond_purple.png",
         [] { return makeDiamond({QColor(0xD8, 0xBC, 0xFF), kViolet, QColor(0x2A, 0x0A, 0x6A)}, kViolet); }},
        {"images/diamond_gold.png",
         [] { return makeDiamond({QColor(0xFF, 0xF4, 0xC8), QColor(0xF2, 0xB8, 0x40), QColor(0x7A, 0x48, 0x08)}, kGold); }},
        {"images/diamond_white.png",
         [] { return makeDiamond({Qt::white, QColor(0xD8, 0xE4, 0xF8), QColor(0x7A, 0x86, 0xB0)}, QColor(0xEA, 0xF7, 0xFF)); }},
        {"images/wheel_frame.png", makeWheelFrame},
        {"images/raffle_machine.png", makeRaffleMachine},
        {"images/mystery_chest_closed.png", [] { return makeChest(ChestState::closed); }},
        {"images/mystery_chest_open_empty.png", [] { return makeChest(ChestState::openEmpty); }},
        {"images/mystery_chest_open_reward.png", [] { return makeChest(ChestState::openReward); }},
        {"images/dice_table.png", makeDiceTable},
        {"icons/ruleta.png", makeIconRuleta},
        {"icons/rifa.png", makeIconRifa},
        {"icons/dados.png", makeIconDados},
        {"icons/ahorcado.png", makeIconAhorcado},
        {"icons/tempo.png", makeIconTempo},
        {"icons/bahul.png", makeIconBahul},
    };

    bool ok = true;
    // With no names given everything is wanted. Otherwise a name needs to contain just one of
    // them: "diamond" picks the five gems and "icons/" the six icons.
    auto wanted = [&](const QString& name) {
        return only.isEmpty() || std::any_of(only.begin(), only.end(), [&](const QString& o) { return name.contains(o); });
    };
    for (const auto& [name, make] : pictures) {
        if (!wanted(name)) continue;
        const bool saved = save(make(), out.filePath(name));
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(name));
        // The save has already happened at this point, so one failure is remembered without
        // stopping the remaining pictures.
        ok = ok && saved;
    }
    // Sounds stay out of the table because their functions write to the path themselves and report
    // success instead of returning an image.
    if (wanted("sounds/1.mp3")) {
        const bool made = makeMusic(out.filePath("sounds/1.mp3"));
        std::printf("%s sounds/1.mp3\n", made ? "wrote" : "FAILED");
        ok = ok && made;
    }
    if (wanted("sounds/timer_end.mp3")) {
        const bool made = makeTimerEndSound(out.filePath("sounds/timer_end.mp3"));
        std::printf("%s sounds/timer_end.mp3\n", made ? "wrote" : "FAILED");
        ok = ok && made;
    }
    return ok ? 0 : 1;
}
