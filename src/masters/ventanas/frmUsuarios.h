#pragma once
// The users window: each user's name, log-in password and full name, the
// grid of his 43 rights and his outgoing mail account, with a test mail
// sent with the account as typed. The users live in their own database,
// the same for every company. "Supervisor" and the user at work cannot be
// deleted. The log-in password is kept hashed and the mail password sealed:
// a password box left untouched keeps what is stored, and neither box ever
// holds the stored value.

#include "masters/CuentaCorreoUsuario.h"
#include "ui/VentanaFichero.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace brv {

class frmUsuarios : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmUsuarios(QWidget* padre = nullptr);
    ~frmUsuarios() override;

    std::vector<QCheckBox*> chkUsuarios; // one per right code, in the order of the codes
    QCheckBox* chkSSL = nullptr;
    QComboBox* ddlAuthenticationType = nullptr;
    QPushButton* cmdProbarCorreo = nullptr;
    QFrame* p = nullptr;               // the status panel of a test mail
    QPlainTextEdit* txtStatus = nullptr;
    QPushButton* cmdAceptar = nullptr;

    // Sends the test mail with the account as the window shows it; false
    // when it was not sent (or not attempted).
    bool cmdProbarCorreo_Click();
    // Closes the status panel and empties its log.
    void cmdAceptar_Click();
    // Whether a mail is on its way (the window stays open until it ends).
    bool enviando() const { return enviando_; }

    // Certificate authorities to trust for the test mail (a test's own); empty: the system's.
    QString ficheroCA;

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void escribirExtra(dao::Recordset& rs) override;
    QString motivoNoEliminar(const QVariant& clave) override;
    dao::Database abrirBase() override;
    bool existeClave(const QVariant& clave) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool teclaExtra(QKeyEvent* evento) override;

private:
    dao::Database base_;
    // What the shown row stores in the two password columns, and whether the
    // boxes were typed in since.
    QString contrasenaGuardada_;
    QString correoGuardado_;
    bool contrasenaTocada_ = false;
    bool correoTocado_ = false;
    bool enviando_ = false;

    void colocarPanel();
    void anotar(const QString& texto);
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionUsuarios();

// The caption of each row of the rights grid (area 1 to 16).
QStringList FilasDerechos();
// The column captions of the grid (operation 1 to 4).
QStringList ColumnasDerechos();

} // namespace brv
