/*
 * Builds the main window's slide group around a CSVizor it holds by reference: a fixed-size
 * picture, a navigation row with chooser and counter, a comment panel and a hidden editor group.
 * Navigation calls previousSlide, nextSlide or chooseSlide on the vizor and redraws through
 * showCurrent only when the call reports success. showSlide draws one slide and showCurrent adds
 * the counter. Deleting a slide changes the vizor here, while adding only emits addRequested and
 * then waits for slideAdded. Both emit modified().
 */
#include "ui/main_slides.h"

#include "project/slide_show.h"
#include "ui/dialogs.h"
#include "ui/qtext.h"
#include "ui/start_picture.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// The caption doubles as the accessible name, and the Latin-1 object name is the control's fixed
// name.
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

} // namespace

MainSlides::MainSlides(CSVizor& vizor, QWidget* parent)
    : QGroupBox(QStringLiteral("Слайд"), parent), vizor_(vizor) {
    setObjectName(QStringLiteral("GroupSlide"));
    auto* layout = new QVBoxLayout(this);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("SlideImage"));
    picture_->setAccessibleName(title());
    // With scaled contents every slide image is stretched to exactly 500 by 350 pixels, whatever
    // its aspect ratio.
    picture_->setFixedSize(500, 350);
    picture_->setScaledContents(true);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(buildNavigation());
    layout->addWidget(buildBottom(), 1);
    showStartPicture();
    // counter_ exists only after buildNavigation has run, so this must stay after the layout
    // calls.
    counter_->setText(toQ(initialSlideCounter()));
}

QWidget* MainSlides::buildNavigation() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* prev = button(QStringLiteral("Предыдущий"), "BtnPrevSlide", row);
    setHint(prev, QStringLiteral("Предыдущий слайд"));
    chooser_ = new QComboBox(row);
    chooser_->setObjectName(QStringLiteral("SlideChooser"));
    chooser_->setAccessibleName(QStringLiteral("Выбор слайда"));
    setHint(chooser_, QStringLiteral("Выбор слайда"));
    chooser_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser_->setMinimumContentsLength(16);
    QPushButton* next = button(QStringLiteral("Следующий"), "BtnNextSlide", row);
    setHint(next, QStringLiteral("Следующий слайд"));
    counter_ = new QLabel(row);
    counter_->setObjectName(QStringLiteral("SlideCounter"));
    counter_->setMinimumWidth(90);
    layout->addWidget(prev);
    layout->addWidget(chooser_, 1);
    layout->addWidget(next);
    layout->addWidget(counter_);

    // A move the vizor refuses returns false and leaves the screen as it is.
    connect(prev, &QPushButton::clicked, this, [this] {
        if (previousSlide(vizor_)) showCurrent();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (nextSlide(vizor_)) showCurrent();
    });
    // activated fires only on a user's choice, not when showSlide calls setCurrentIndex, so
    // redrawing cannot loop. The chooser position is used as the slide index, which holds because
    // reload fills the chooser in vizor_.slides order.
    connect(chooser_, &QComboBox::activated, this, [this](int index) {
        if (chooseSlide(vizor_, index)) showCurrent();
    });
    return row;
}

QWidget* MainSlides::buildBottom() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* commentGroup = new QGroupBox(QStringLiteral("Комментарий"), row);
    commentGroup->setObjectName(QStringLiteral("GroupComment"));
    auto* commentLayout = new QVBoxLayout(commentGroup);
    comment_ = new QPlainTextEdit(commentGroup);
    comment_->setObjectName(QStringLiteral("SlideComment"));
    comment_->setAccessibleName(commentGroup->title());
    setHint(comment_, QStringLiteral("Комментарий к слайду"));
    commentLayout->addWidget(comment_);
    layout->addWidget(commentGroup, 1);

    editor_ = new QGroupBox(QStringLiteral("Редактор слайдов"), row);
    editor_->setObjectName(QStringLiteral("GroupSlideEditor"));
    auto* editorLayout = new QVBoxLayout(editor_);
    QPushButton* add = button(QStringLiteral("Добавить"), "BtnAddSlide", editor_);
    QPushButton* del = button(QStringLiteral("Удалить"), "BtnDeleteSlide", editor_);
    editorLayout->addWidget(add);
    editorLayout->addWidget(del);
    editorLayout->addStretch();
    // Hidden until setEditorVisible shows it.
    editor_->setVisible(false);
    layout->addWidget(editor_);
    // Adding only asks for a slide; the new entry arrives later through slideAdded.
    connect(add, &QPushButton::clicked, this, &MainSlides::addRequested);
    connect(del, &QPushButton::clicked, this, &MainSlides::deleteCurrent);
    return row;
}

void MainSlides::showStartPicture() {
    picture_->setPixmap(startPicture());
}

void MainSlides::reload() {
    chooser_->clear();
    for (const CSlide& s : vizor_.slides)
        chooser_->addItem(toQ(s.name));
    if (vizor_.slideCount() > 0) {
        // Every reload starts again at the first slide, whatever was current before.
        vizor_.currentSlide = 0;
        showCurrent();
        return;
    }
    // A project without slides shows none: no counter or comment left from the previous one.
    showStartPicture();
    comment_->clear();
    counter_->setText(toQ(initialSlideCounter()));
}

void MainSlides::showSlide(int index) {
    const CSlide& s = vizor_.slide(index);
    // The start picture and an empty comment come first, so a failed image load leaves no picture
    // or comment from the previous slide.
    showStartPicture();
    comment_->clear();
    // The entry is found by exact, case-sensitive name. With duplicate names the first match is
    // selected, and with no match findText gives -1, which clears the selection.
    chooser_->setCurrentIndex(
        chooser_->findText(toQ(s.name), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    comment_->setPlainText(toQ(s.comment).join(QLatin1Char('\n')));
    const QString path = pathToQ(slideImagePath(vizor_, s));
    QImageReader reader(path);
    const QImage image = reader.read();
    // On a read failure the start picture stays and the reader's own error text goes into the
    // message.
    if (image.isNull()) {
        dialogs().error(this, QStringLiteral("Не удалось загрузить изображение слайда %1: %2")
                                  .arg(path, reader.errorString()));
        return;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
}

void MainSlides::showCurrent() {
    showSlide(vizor_.currentSlide);
    counter_->setText(toQ(slideCounter(vizor_.currentSlide, vizor_.slideCount())));
}

void MainSlides::deleteCurrent() {
    // The index is taken before the deletion, because the chooser row to remove is the one the
    // slide had before the vizor changed.
    const int index = vizor_.currentSlide;
    if (!deleteCurrentSlide(vizor_)) return;
    chooser_->removeItem(index);
    showStartPicture();
    // After a deletion no slide is shown, so the counter is blanked instead of recounted.
    counter_->clear();
    emit modified();
    dialogs().message(this, QStringLiteral("Слайд удален"));
}

// The name is appended at the chooser's end, but slide 0 is shown, not the new slide, and the
// counter is left as it was.
void MainSlides::slideAdded(const QString& name) {
    chooser_->addItem(name);
    emit modified();
    showSlide(0);
}

void MainSlides::setEditorVisible(bool visible) {
    editor_->setVisible(visible);
}

// Only the editor group is disabled. Navigation and the comment field stay usable during a run.
void MainSlides::setLocked(bool locked) {
    editor_->setEnabled(!locked);
}

} // namespace qm
