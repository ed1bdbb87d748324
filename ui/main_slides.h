// The slide group of the main window: the picture, the chooser between "Предыдущий" and
// "Следующий", the counter, the comment panel and the slide editor group.
#pragma once

#include "project/model.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class MainSlides : public QGroupBox {
    Q_OBJECT
  public:
    MainSlides(CSVizor& vizor, QWidget* parent = nullptr);

    // After an open: the chooser holds the project's slides and the first one is shown.
    void reload();
    // Puts slide `index` on screen: start picture, comment, chooser entry, then the picture.
    void showSlide(int index);
    void showStartPicture();
    // The slide editor appended a slide: its entry, and the first slide shown.
    void slideAdded(const QString& name);
    // The group "Редактор слайдов".
    void setEditorVisible(bool visible);
    // While a run owns the project the slide list does not change.
    void setLocked(bool locked);

    QLabel* picture() const { return picture_; }
    QPlainTextEdit* comment() const { return comment_; }

  signals:
    void addRequested();
    void modified();

  private:
    QWidget* buildNavigation();
    QWidget* buildBottom();
    void showCurrent();
    void deleteCurrent();

    CSVizor& vizor_;
    QLabel* picture_ = nullptr;
    QComboBox* chooser_ = nullptr;
    QLabel* counter_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QGroupBox* editor_ = nullptr;
};

} // namespace qm
