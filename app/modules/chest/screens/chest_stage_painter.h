#pragma once

#include <QImage>
#include <QStringList>
#include <optional>
#include <utility>

#include "modules/chest/chest_deal.h"
#include "modules/chest/screens/scaled_sprite.h"
#include "modules/live_kit/widgets/light_layer.h"
#include "ui/paint/fitted_picture.h"
#include "ui/paint/glow_cache.h"

class QPainter;

namespace vorela {

// The chest play screen's stage for one frame: the ambient light, the grid
// of chests (entrance, selection, dimming), and the opening effect over the
// grid (veil, fog, the growing "VORELA" during the suspense, the reward card
// after the reveal). Pictures are scaled once per size; glows come from the
// glow cache; the word and the card are sprites built once, and what keeps
// its scale between frames is resampled once (ScaledSprite).
class ChestStagePainter {
public:
    struct Frame {
        int chestCount = 3;
        double entrance = 1;                // entrance clock 0..1
        std::optional<int> selected;
        bool revealed = false;
        double dim = 1;                     // 0..1 of the 260 ms dimming after a pick
        double veil = 1;                    // 0..1 of the 300 ms veil change at the reveal
        double word = 1;                    // 0..1 of the word's 520 ms growth
        double card = 1;                    // 0..1 of the card's 620 ms growth
        QString reward;                     // shown on the card
        bool capture = false;               // over a key colour: no light or veil tints it
    };

    ChestStagePainter();

    void paint(QPainter& painter, const QSizeF& area, const Frame& frame);
    // Makes the pictures `paint` will need for `frame` on a device of ratio
    // `dpr` that are not made yet: the chest tiles at once on the pool's
    // threads, the word or the card (text) here meanwhile.
    void prepare(const QSizeF& area, const Frame& frame, qreal dpr);
    // The cell of chest i (for clicks).
    static QRectF cellRect(int index, int chestCount, const QSizeF& area);

private:
    void paintAmbient(QPainter& p, const QSizeF& area, double v);
    void paintCell(QPainter& p, int index, const QRectF& cell, const Frame& f, bool wide);
    void paintOpening(QPainter& p, const QSizeF& area, const Frame& f);
    void paintFog(QPainter& p, const QSizeF& area, const Frame& f, double veil, double fogOpacity,
                  std::pair<double, double> fogX, std::pair<double, double> glow);
    void paintRevealText(QPainter& p, const QSizeF& area, const Frame& f);
    const QImage& wordSprite(qreal dpr);
    const QImage& cardSprite(const QString& reward, double width, qreal dpr);
    enum class TileLook { closed, openReward, openEmpty };
    const QImage& tileSprite(const QSizeF& cellSize, TileLook look, bool wide, qreal dpr);
    bool tileMade(const QSizeF& cellSize, TileLook look, bool wide, qreal dpr) const;

    paint::FittedPicture closed_;
    paint::FittedPicture openReward_;
    paint::FittedPicture openEmpty_;
    paint::GlowCache glows_;
    live::LightLayer ambient_;
    live::LightLayer fog_;  // the fog over its veil (see veilLight)
    QImage word_;
    struct Tile {
        QImage image;
        QSizeF cell;
        qreal dpr = 0;
    };
    Tile tiles_[6];  // [look][wide]
    ScaledSprite cellDraws_[9];
    ScaledSprite wordDraw_;
    ScaledSprite cardDraw_;
    struct Card {
        QImage image;
        QString reward;
        double width = 0;
    } card_;
};

}  // namespace vorela
