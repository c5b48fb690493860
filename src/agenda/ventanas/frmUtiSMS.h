#pragma once
// The SMS window ("Enviar SMS"): one text written here, sent to a list of
// telephone numbers through the account's gateway, with the counters of
// the text and the account's balance. The list is typed row by row, seeded
// by the window that opens it (DestinatarioInicio), or replaced by the
// customers who accept publicity.
//
// The account (user, sender) comes from the settings when the window
// loads; the password stays sealed in the settings and is opened only for
// each request, unless one is typed here: the box shows that one is kept
// without showing it. What is typed here serves this window's requests
// alone; the window writes no setting.

#include "agenda/modSms.h"

#include <QWidget>

#include <map>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace brv {

class RejillaEditable;

class frmUtiSMS : public QWidget {
    Q_OBJECT
public:
    explicit frmUtiSMS(QWidget* padre = nullptr);

    // Input: a number for the first row, consumed once used.
    QString DestinatarioInicio;
    // Window state.
    bool ProveedorLabsMobile = false;
    bool ConfirmadoIntro = false;
    // The authorities trusted for the requests (empty: the system's) and
    // how long a request may wait without news; tests set them.
    QString ficheroCA;
    int segundosSinRespuesta = 20;

    // Controls: bdCampo(1) is the text, (2) the user, (3) the password,
    // (4) the sender.
    QPlainTextEdit* bdCampoTexto;
    std::map<int, QLineEdit*> bdCampo;
    std::map<int, QLabel*> etiCampo;
    RejillaEditable* gridDestinatarios;
    QPushButton* btnSMS;
    QPushButton* btnSaldo;
    QPushButton* btnLimpiar;
    QPushButton* btnLineaNueva;
    QPushButton* btnLineaBorrar;
    QPushButton* cSMS;
    QPushButton* Picture1;
    QToolBar* toolFichero;
    QStatusBar* PanelFichero;

    // The rows of the recipients grid, as typed.
    QStringList Destinatarios() const;
    // Whether a password is kept in the settings.
    bool ContrasenaGuardada() const { return contrasenaGuardada_; }

    void Form_Activate();
    void carga_datos_sms();
    void nueva_linea();
    void borra_linea();

public slots:
    void on_btnSMS_clicked();
    void on_btnSaldo_clicked();
    void on_btnLimpiar_clicked();
    void on_cSMS_clicked();
    void on_Picture1_clicked();
    void on_toolFichero_buttonClicked(const QString& clave);
    void salir();

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void contadores();
    bool cuentaCompleta() const;
    // The account of a request, its password opened for it.
    CuentaSms cuenta() const;
    net::LimitesSms limites() const;
    bool teclaPrevia(QKeyEvent* tecla);
    struct Peticion {
        explicit Peticion(frmUtiSMS& v);
        ~Peticion();
        frmUtiSMS& v_;
    };
    bool enPeticion_ = false;
    bool contrasenaGuardada_ = false;
    bool mostrada_ = false;
    bool activando_ = false;
    bool activada_ = false;
    bool cerrando_ = false;
};

} // namespace brv
