#pragma once
// The staff time clock ("Control de Personal"), a touch window shown
// modally: the employee types a clock code on the keypad and touches the
// button with his or her name; the window then offers the one operation
// that follows the employee's last one ("Entrada" after an exit or none,
// "Salida" after an entry), records it with the date and time of the
// identification and an optional observation, says so and closes.
//
// Employee buttons come in pages of two rows of seven, green for someone
// clocked in, dark red otherwise, with "Anterior" and "Siguiente" over the
// page arrows. Five wrong codes in a row for one employee pause that
// employee's button for 30 seconds. The code is never shown: the employee
// record answers whether a typed code is right.

#include "agenda/modControlPresencia.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>

#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

class TobrelButton;

class frmControlPresencia : public QDialog {
    Q_OBJECT
public:
    explicit frmControlPresencia(QWidget* padre = nullptr);

    // Window state.
    QStringList TextosBotones;
    QStringList CodigosBotones;
    int PaginaEmpleados = 0;
    QString EmpleadoSeleccionado;
    // The moment of the last identification: the date and time recorded.
    QDateTime MomentoIdentificacion;

    // Controls.
    QFrame* Picture1;                    // the keypad
    std::vector<QPushButton*> btnNumero; // 0 to 9 by digit
    QPushButton* btnLimpiar;
    QLineEdit* t;
    QFrame* p;                           // the employee buttons
    std::vector<TobrelButton*> s;        // the slots of the page shown
    TobrelButton* cmdAtras;
    TobrelButton* cmdAdelante;
    QFrame* frmAlta;                     // the operations
    QLabel* lblEmpleado;
    QLabel* lblHora;
    std::vector<TobrelButton*> CmdOperacion; // 0 "Entrada", 1 "Salida"
    QLineEdit* txtObservaciones;
    QComboBox* cmdPlantilla;
    TobrelButton* cmdAgregar;
    TobrelButton* cmdEliminar;
    TobrelButton* btnTeclado;
    QFrame* frameMensaje;
    QLabel* lblTexto;
    QTimer tmrMensaje;
    TobrelButton* cmdInforme;
    TobrelButton* cmdSalir;

    const IntentosFichaje& Intentos() const { return intentos_; }

    void PrepararPaginasEmpleados();
    void MostrarPaginaEmpleados();
    quint32 ColorFondo(const QString& textoboton, const QString& id);
    // Shows the operation the identified employee may record; false, with the
    // failure shown, when the last clocking cannot be read.
    bool ControlOperaciones();
    void mensaje(const QString& texto);

public slots:
    void on_btnNumero_clicked(int indice);
    void on_btnLimpiar_clicked();
    void on_s_clicked(int indice);
    void on_cmdAtras_clicked();
    void on_cmdAdelante_clicked();
    void on_CmdOperacion_clicked(int indice);
    void on_cmdPlantilla_activated(int indice);
    void on_cmdAgregar_clicked();
    void on_cmdEliminar_clicked();
    void on_btnTeclado_clicked();
    void on_cmdInforme_clicked();
    void on_cmdSalir_clicked();

private:
    void llenarMotivos();
    void actualizarPausas();
    IntentosFichaje intentos_;
    bool copiarMotivo_ = false; // false while the reason list is being filled
    int huecoAtras_ = 0;
    int huecoAdelante_ = -1;
};

} // namespace brv
