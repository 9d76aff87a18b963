#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace vorela {

class CollapsibleSection;
class EditorSession;
class FlowLayout;
class SmallChoiceChip;
class ValueSlider;

// The effect chain of the clip the audio panel edits: the chain as
// deletable chips, one group of effect chips per kind, the fade and echo
// settings of the effects that have them. Part of the audio panel, which
// refreshes it.
class AudioEffectsPanel : public QWidget {
    Q_OBJECT
public:
    AudioEffectsPanel(EditorSession& session, QWidget* parent);
    // Shows the open audio draft; ready: the controls react.
    void refresh(bool ready);

private:
    EditorSession& session_;
    QLabel* header_;
    QWidget* chainBox_;
    FlowLayout* chainFlow_;
    QStringList chainShown_;
    QList<SmallChoiceChip*> chainChips_;
    QList<CollapsibleSection*> groups_;
    QHash<QString, SmallChoiceChip*> effectChips_;
    QWidget* fadeInRow_ = nullptr;
    QWidget* fadeOutRow_ = nullptr;
    QWidget* echoRow_ = nullptr;
    ValueSlider* fadeIn_;
    ValueSlider* fadeOut_;
    ValueSlider* echo_;
    QLabel* fadeInValue_;
    QLabel* fadeOutValue_;
    QLabel* echoValue_;
    bool refreshing_ = false;
};

}  // namespace vorela
