#pragma once
// The e-mail window: one message with its attachments, sent through the
// current user's mail account. The caller puts the receiver in
// CorreoDestinatario and the attachments in CorreoAdjunto (core/ModGlobales.h)
// and shows it modally; it closes itself once the mail has gone. The rules
// are in printing/CorreoDocumentos.h.

#include "printing/CorreoDocumentos.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace brv {

class TobrelButton;

class frmCorreos : public QDialog {
    Q_OBJECT
public:
    explicit frmCorreos(QWidget* padre = nullptr);
    ~frmCorreos() override;

    // The account, read when the window loads; the password is not among
    // its fields: it is opened only to send.
    QLineEdit* txtServer;
    QLineEdit* txtFrom;
    QLineEdit* txtUserName;
    QComboBox* ddlAuthenticationType;
    QCheckBox* chkSSL;

    QLabel* lblTo;
    QLineEdit* txtTo;
    QLabel* lblAttach;
    QLineEdit* txtAttach;
    TobrelButton* cmdBrowse;
    QLabel* lblSubject;
    QLineEdit* txtSubject;
    QLabel* Label3;
    QLineEdit* txtBCC;
    QLabel* Label18;
    QLineEdit* txtCC;
    QLabel* lblMsg;
    QPlainTextEdit* txtMsg;
    QLabel* Label6;
    QPlainTextEdit* txtStatus;
    TobrelButton* cmdSend;
    TobrelButton* cmdExit;

    // Certificate authorities trusted instead of the system's (a test's own).
    QString ficheroCA;

public slots:
    void on_cmdBrowse_clicked();
    // True when the mail went.
    bool on_cmdSend_clicked();
    void on_cmdExit_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void Form_Load();
    void estado(const QString& linea);

    bool cargado_ = false;
    bool enviando_ = false;
    std::optional<CuentaCorreoUsuario> cuenta_;
    QString sinCuenta_; // why the user has no account
};

} // namespace brv
