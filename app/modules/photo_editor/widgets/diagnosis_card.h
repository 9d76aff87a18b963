#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "modules/photo_editor/photo_diagnosis.h"

namespace vorela {

// The analysis card: a spinner while analysing, an invitation before the
// first analysis, else the photo's kind, its issues as tags and the
// suggestions.
class DiagnosisCard : public QWidget {
    Q_OBJECT
public:
    explicit DiagnosisCard(QWidget* parent = nullptr);

    void setDiagnosis(const std::optional<PhotoDiagnosis>& diagnosis, bool analyzing);
    // The texts shown, top to bottom (for tests).
    QStringList shownTexts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int layoutHeight(int width, class QPainter* painter) const;

    std::optional<PhotoDiagnosis> diagnosis_;
    bool analyzing_ = false;
    QTimer spin_;
    double phase_ = 0;
};

}  // namespace vorela
