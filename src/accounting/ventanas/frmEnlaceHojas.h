#pragma once
// "Enlace A3" and "Enlace Contasol": the two export windows of the sheets
// the a3 and ContaSol packages import (accounting/sheets/HojasEnlace.h).
// One window, described per package (settings section, captions, the
// boxes that "&Generar" offers, a3's invoice number ranges and listings);
// frm_a3 and frm_Contasol are that window with their package's
// description. Page "Ficheros" holds the destination folder, the date
// range, the boxes, one button per sheet (where a finger reaches them),
// "&Generar" and "Salir"; page "Configuración" the account definitions,
// saved in the package's section whenever the window closes.
// A modeless child of the main window.

#include "accounting/sheets/HojasEnlace.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace brv {

class VentanaEnlaceHojas : public QWidget {
    Q_OBJECT

public:
    ~VentanaEnlaceHojas() override;

    // Controls, by the names of the form: the arrays indexed as the fields.
    QTabWidget* SSTab1 = nullptr;
    std::vector<QLineEdit*> bdCampo;      // 0 the folder, 1 to 10 the accounts, 11 to 14 a3's ranges
    std::vector<QLabel*> etiCampo;
    std::vector<QLabel*> etiNombre;       // 11 to 14: the summary of the range's ends
    std::vector<QPushButton*> btnBuscar;  // 11 to 14
    std::vector<QPushButton*> btnAbrir;   // 0 "Examinar ..."
    std::vector<QCheckBox*> Opciones;
    QDateEdit* txtFechaInicio = nullptr;
    QDateEdit* txtFechaFin = nullptr;
    QGroupBox* FrmFichero = nullptr;
    QPushButton* CmdGenerarCliente = nullptr;
    QPushButton* CmdGenerarProveedores = nullptr;
    QPushButton* cmdGenerarMaestros = nullptr;
    QPushButton* CmdGenerarFacturasEmitidas = nullptr;
    QPushButton* CmdGenerarEfeaCobrar = nullptr;
    QPushButton* CmdGenerarEfeaPagar = nullptr;
    QPushButton* CmdGenerarIVARepercutido = nullptr;
    QPushButton* CmdGenerarIVASoportado = nullptr;
    QPushButton* cmdListadosVentas = nullptr; // a3 only
    QPushButton* cmdListadosCompra = nullptr; // a3 only
    QPushButton* CmdGenerar = nullptr;
    QPushButton* cmdExit = nullptr;
    QFrame* FrmAviso = nullptr;
    QProgressBar* progreso = nullptr;
    QLabel* lblMensaje = nullptr;
    QPushButton* cmdAceptar = nullptr;
    std::vector<QGroupBox*> frmRangos; // a3: "Facturas Ventas: ", "Facturas Compras: "

    // The staging grid: the cells of the last sheet built.
    TablaHoja gridExcel;

    hojas::Paquete paquete() const { return paquete_; }
    // What the sheets read of the window.
    hojas::DatosHojas Datos() const;
    QString calSubcu(const QString& raiz, const QString& codigo) const;
    QString rellenarSub(const QString& prefijo, QString& codigo) const;
    void GuardarOpcionesEnlace();

    // Runs one sheet as its button does; true when its file was written or
    // it had nothing to write. A file not written is said.
    bool GenerarHoja(hojas::Hoja hoja);

    void on_btnAbrir_clicked(int indice);
    void on_btnBuscar_clicked(int indice);
    void on_bdCampo_lostFocus(int indice);
    void on_Opciones_clicked(int indice);
    void on_CmdGenerar_clicked();
    void on_cmdExit_clicked();
    void on_cmdAceptar_clicked();

protected:
    explicit VentanaEnlaceHojas(hojas::Paquete paquete, QWidget* padre);
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Runs the sheet, asking before an existing file is replaced; an error
    // while building it is shown. Gives the result (with `motivo` set when
    // the file was not written).
    hojas::ResultadoHoja ejecutar(hojas::Hoja hoja);

    hojas::Paquete paquete_;
};

class frm_a3 : public VentanaEnlaceHojas {
    Q_OBJECT
public:
    explicit frm_a3(QWidget* padre = nullptr) : VentanaEnlaceHojas(hojas::Paquete::A3, padre) {}
};

class frm_Contasol : public VentanaEnlaceHojas {
    Q_OBJECT
public:
    explicit frm_Contasol(QWidget* padre = nullptr) : VentanaEnlaceHojas(hojas::Paquete::ContaSol, padre) {}
};

} // namespace brv
