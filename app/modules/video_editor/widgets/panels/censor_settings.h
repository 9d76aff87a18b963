#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace vorela {

class EditorSession;
class SmallChoiceChip;
class ValueSlider;

// The censor settings both censor panels share: pixel level, the size of
// the censored box around a face and how often faces are looked for, all
// in the open censor draft.
class CensorSettings : public QWidget {
    Q_OBJECT
public:
    CensorSettings(EditorSession& session, QWidget* parent);
    void refresh(bool ready);

    // "alto" for every 2 frames or fewer, "balanceado" for 3, else "bajo".
    static QString trackingName(int detectEvery);
    // The tracking slider (1..4) for an interval, and the interval for a
    // slider value.
    static double trackingSliderValue(int detectEvery);
    static int detectEveryForSlider(double value);

private:
    void send(int pixelLevel, int detectEvery, double boxScale);

    EditorSession& session_;
    QList<SmallChoiceChip*> levels_;
    QLabel* boxText_;
    ValueSlider* box_;
    QLabel* trackingText_;
    ValueSlider* tracking_;
    bool refreshing_ = false;
};

}  // namespace vorela
