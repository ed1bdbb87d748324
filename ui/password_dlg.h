// The password dialog of constructor mode.
#pragma once

#include <QDialog>

class QLineEdit;

namespace qm {

class TPasswordDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    QString typedText() const;
    void clearText();
    // The code that opens constructor mode.
    static QString accessCode() { return QStringLiteral("947"); }
    QLineEdit* field() const { return password_; }

  private:
    QLineEdit* password_;
};

} // namespace qm
