// The slide editor: a picture, a name and a comment become a new slide of the project.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qm {

struct Session;

class TFAddSlide : public QWidget {
    Q_OBJECT
  public:
    explicit TFAddSlide(Session& session, QWidget* parent = nullptr);

    bool pictureChosen() const { return pictureChosen_; }
    // While a run owns the project no slide is added.
    void setLocked(bool locked);

  signals:
    // A slide was appended to the project's slides (also when its picture could not be
    // written: the slide is in the list all the same).
    void slideAdded(const QString& name);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void openPictureClick();
    void technicalClick();
    void addSlideClick();
    void showPicture(const QImage& picture);

    Session& session_;
    QLabel* preview_;
    QLineEdit* name_;
    QPlainTextEdit* comment_;
    QPushButton* add_;
    QImage picture_;     // what the preview shows
    QImage blank_;       // resets the preview when the editor closes
    QString sourcePath_; // the chosen picture file
    QString lastFolder_;
    bool pictureChosen_ = false;
};

} // namespace qm
