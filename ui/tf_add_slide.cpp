/*
 * The slide editor holds a preview group with two picture buttons, name and comment boxes, and Add
 * and Cancel buttons. Opening a file loads it into picture_ and the preview and sets sourcePath_
 * and pictureChosen_. "Техническая" writes picture_ as a BMP. Adding converts the name and
 * comment, asks addSlideRefusal, then calls addSlide and emits slideAdded. Every close puts blank_
 * back and clears pictureChosen_, so the next use starts without a picture. The name and comment
 * boxes are not cleared on close.
 */
#include "ui/tf_add_slide.h"

#include "project/add_slide.h"
#include "text/cp1251.h"
#include "ui/dialogs.h"
#include "ui/memo_lines.h"
#include "ui/qtext.h"
#include "ui/session.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace qm {

namespace {

// Sets both the object name and the accessible name and returns the same pointer, so it can wrap a
// `new` expression inline.
template <class W> W* named(W* w, const char* objectName, const QString& accessible) {
    w->setObjectName(QLatin1String(objectName));
    w->setAccessibleName(accessible);
    return w;
}

QPushButton* button(const QString& caption, const char* objectName) {
    return named(new QPushButton(caption), objectName, caption);
}

// Where "Техническая" writes: the user's pictures folder, or the home folder without one.
QString technicalPicturePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The home folder is used when there is no pictures location or when the folder cannot be
    // created.
    if (folder.isEmpty() || !QDir().mkpath(folder)) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Поршневое кольцо.BMP"));
}

} // namespace

TFAddSlide::TFAddSlide(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), blank_(500, 350, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("FAddSlide"));
    setWindowTitle(QStringLiteral("FAddSlide"));
    setAccessibleName(windowTitle());
    blank_.fill(Qt::white);

    const QString pictureTitle = QStringLiteral("Изображение слайда");
    auto* pictureGroup = named(new QGroupBox(pictureTitle), "PictureGroup", pictureTitle);
    preview_ = named(new QLabel, "Preview", pictureTitle);
    preview_->setFixedSize(500, 350);
    // Scaled contents make a picture of any size fill the 500×350 preview.
    preview_->setScaledContents(true);
    auto* open = button(QStringLiteral("Открыть изображение"), "OpenPicture");
    auto* technical = button(QStringLiteral("Техническая"), "Technical");
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(open);
    pictureButtons->addWidget(technical);
    pictureButtons->addStretch();
    auto* pictureLayout = new QVBoxLayout(pictureGroup);
    pictureLayout->addWidget(preview_);
    pictureLayout->addLayout(pictureButtons);

    const QString nameTitle = QStringLiteral("Название слайда");
    auto* nameGroup = named(new QGroupBox(nameTitle), "NameGroup", nameTitle);
    name_ = named(new QLineEdit, "SlideName", nameTitle);
    (new QVBoxLayout(nameGroup))->addWidget(name_);
    const QString commentTitle = QStringLiteral("Коментарий");
    auto* commentGroup = named(new QGroupBox(commentTitle), "CommentGroup", commentTitle);
    comment_ = named(new QPlainTextEdit, "SlideComment", commentTitle);
    (new QVBoxLayout(commentGroup))->addWidget(comment_);
    auto* right = new QVBoxLayout;
    right->addWidget(nameGroup);
    right->addWidget(commentGroup, 1);

    add_ = button(QStringLiteral("Добавить слайд к колекции"), "AddSlide");
    auto* cancel = button(QStringLiteral("Cancel"), "Cancel");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(add_);
    bottom->addWidget(cancel);

    auto* top = new QHBoxLayout;
    top->addWidget(pictureGroup);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(860, 470);
    showPicture(blank_);

    connect(open, &QPushButton::clicked, this, &TFAddSlide::openPictureClick);
    connect(technical, &QPushButton::clicked, this, &TFAddSlide::technicalClick);
    connect(add_, &QPushButton::clicked, this, &TFAddSlide::addSlideClick);
    // Cancel goes through close(), so closeEvent resets the picture as well.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void TFAddSlide::setLocked(bool locked) {
    // Only adding is blocked; opening and writing pictures stay available while locked.
    add_->setEnabled(!locked);
}

void TFAddSlide::showPicture(const QImage& picture) {
    picture_ = picture;
    preview_->setPixmap(QPixmap::fromImage(picture));
}

// JPEG, BMP and PNG through the image plugins; a file that does not load changes nothing.
void TFAddSlide::openPictureClick() {
    const QString path =
        dialogs().openFile(this, QStringLiteral("Открыть изображение"), lastFolder_,
                           QStringLiteral("Изображения (*.jpg *.jpeg *.bmp *.png);;Все файлы (*)"));
    if (path.isEmpty()) return;
    // The folder is remembered even when the file then fails to load, so the next dialog opens
    // there.
    lastFolder_ = QFileInfo(path).absolutePath();
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        dialogs().error(this, QDir::toNativeSeparators(path) + ": " + reader.errorString());
        return;
    }
    showPicture(picture);
    // sourcePath_ and pictureChosen_ change only after a successful read. A failed open keeps the
    // earlier picture.
    sourcePath_ = QFileInfo(path).absoluteFilePath();
    pictureChosen_ = true;
}

// The preview as a bitmap, written whole or not at all.
void TFAddSlide::technicalClick() {
    const QString path = technicalPicturePath();
    QSaveFile file(path);
    QImageWriter writer(&file, "BMP");
    // QSaveFile replaces the target only on commit, so a failure at open, write or commit leaves
    // no partial file. The reported reason is the file's error if it has one, else the writer's.
    // Without a chosen picture, picture_ is blank_, and the white image is written.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(picture_) || !file.commit()) {
        const QString why =
            file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        dialogs().error(this, path + ": " + why);
        return;
    }
    dialogs().message(this, QStringLiteral("Изображение записано в ") + path);
}

void TFAddSlide::addSlideClick() {
    CSVizor& vizor = session_.doc.vizor;
    std::string name;
    StringList comment;
    try {
        // Either conversion may throw EncodingError. If the name fails, `name` stays empty. If
        // only the comment fails, the name is already set.
        name = fromQ(name_->text());
        comment = fromQ(memoLines(comment_));
    } catch (const EncodingError& e) {
        // Without a picture that is what the user hears about first.
        if (pictureChosen_) return dialogs().error(this, QString::fromUtf8(e.what()));
    }
    // This check also runs after a swallowed encoding error when no picture is chosen.
    const std::string refusal = addSlideRefusal(vizor, pictureChosen_, name);
    if (!refusal.empty()) return dialogs().message(this, toQ(refusal));

    const std::string source = pathFromQ(sourcePath_);
    try {
        const std::string target = addSlide(vizor, name, source, comment);
        session_.modified = true;
        dialogs().message(this, pathToQ(pictureSavedMessage(source, target)));
        // close() runs first, so pictureChosen_ and the preview are already reset when slideAdded
        // reaches its receivers.
        close();
        emit slideAdded(toQ(name));
    } catch (const EncodingError& e) {
        // The picture's name cannot be kept in the project file; nothing was appended.
        dialogs().error(this, pathToQ(source) + ": " + QString::fromUtf8(e.what()));
    } catch (const FileError& e) {
        // The slide is in the list already: the main window's chooser must list it too.
        session_.modified = true;
        dialogs().error(this, pathToQ(e.what()));
        emit slideAdded(toQ(name));
    }
}

void TFAddSlide::closeEvent(QCloseEvent* event) {
    // Reset before the base handler, so the state is cleared even if the close is ignored later.
    pictureChosen_ = false;
    showPicture(blank_);
    QWidget::closeEvent(event);
}

} // namespace qm
