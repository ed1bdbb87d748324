// The code editor's find dialog: only a search text. It stays open beside the editor; each
// "Найти далее" asks the editor to search again.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qm {

class CodeFindDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CodeFindDialog(QWidget* parent = nullptr);

    QString searchText() const;
    void setSearchText(const QString& text);
    QLineEdit* edit() const { return edit_; }
    QPushButton* findButton() const { return find_; }

  signals:
    void findNext(const QString& text);

  private:
    QLineEdit* edit_ = nullptr;
    QPushButton* find_ = nullptr;
};

} // namespace qm
