#pragma once
// The cash closing window ("Cierre de Caja"): the closing list of a till
// and its figures, the counted cash, the employee and the printer of the
// closing, the nine closing prints, the closing itself (with or without the
// Cashlogy machine), the backup and exit, the list filters, the list print
// and the highlight of one ticket, and the side commands (drawer, cash
// count, closing history, printer set-up).
//
// Figures are computed by the closing list (cash/CierreCaja.h) and only
// formatted here. The Z closing run and the prints belong to other parts of
// the program and are reached through the public functions below, set by
// whoever opens the window; an empty one tells the user that the command is
// not available yet.

#include "cash/ComandosCierre.h"
#include "core/ListaImprimible.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableView;

namespace brv {

class TobrelButton;

class frmCierreCaja : public QWidget {
    Q_OBJECT

public:
    explicit frmCierreCaja(QWidget* padre = nullptr);
    ~frmCierreCaja() override;

    // Input: the till to close, set before the window is shown.
    qint32 CajaActual = 0;
    // The closing written by the last closing run (read by the Z report).
    qint32 NumeroCierre = 0;
    bool FormularioCargado = false;

    // The Z closing run over what the window lists: true when the till was
    // closed. The run shows its own messages.
    std::function<bool()> ejecutarCierreZ;
    // The closing report: X (esZ false) or Z with NumeroCierre.
    std::function<bool(bool esZ)> imprimirInformeCierre;
    // The prints of "Paso 2", by command index (3 to 11): 3 and 6 the X
    // report with and without its rows, 4, 7 and 10 the cash diary, daily
    // and full summary, 5, 9 and 11 the sales by article, family and
    // employee, 8 the reprint of the listed tickets.
    std::map<int, std::function<void()>> imprimirListado;
    // The LROE batch of the tickets after a closing (tBai\foral 1).
    std::function<void()> prepararLoreTickets;
    // How long the Cashlogy closing waits for the machine's reply at most
    // (the link's own wait for it, and a margin); 0 takes that default.
    int esperaCierreCashlogyMs = 0;
    // Points the closing run and the prints above at the program's own
    // (the constructor does it; a test puts its own in their place).
    void ConectarProcesosCierre();

    // Controls.
    std::array<QPushButton*, 14> btnCierre{};
    std::array<QGroupBox*, 3> Frame{}; // "Paso 1", "Paso 2", "Paso 3"
    QCheckBox* chk_ImprimirZ = nullptr;
    QTableView* lvListados = nullptr;
    QListWidget* lstOcultaDatos = nullptr;
    QLabel* lblMensDatos = nullptr;
    // Under the counted cash: counted minus the drawer total.
    QLabel* etiDiferencia = nullptr;
    // Over the list: the parked tickets it counts, with their number and total.
    QLabel* etiAplazados = nullptr;
    QProgressBar* pbListados = nullptr;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    QLineEdit* TxtFecha = nullptr;
    QLineEdit* txtImporteCaja = nullptr;
    QLineEdit* txtEmpleado = nullptr;
    QComboBox* comEmpleado = nullptr;
    QPushButton* btnElegirEmpleado = nullptr;
    QCheckBox* chkFacturado = nullptr;
    QCheckBox* chkAplazados = nullptr;
    QCheckBox* chkDual = nullptr;
    QCheckBox* chkFac = nullptr;
    QLineEdit* txtNumFac = nullptr;
    QCheckBox* chkFranjaFecha = nullptr;
    QLabel* lblFecha1 = nullptr;
    QLabel* lblFecha2 = nullptr;
    QLineEdit* txtFecha1 = nullptr;
    QLineEdit* txtFecha2 = nullptr;
    QComboBox* cmdElegirFacturacion = nullptr;
    QComboBox* comImpresora = nullptr;
    QPushButton* btnPropiedades = nullptr;
    QComboBox* comFuente = nullptr;
    std::map<int, QLineEdit*> bdCampo; // 1: the print font size
    QSpinBox* updownTamano = nullptr;
    QPushButton* cmdHistoricos = nullptr;
    TobrelButton* cmdArqueo = nullptr;
    TobrelButton* cmdAbrirCajon = nullptr;
    TobrelButton* btnTeclado = nullptr;
    QTimer tmrCashlogy;

    // The closing list and its figures, as last shown.
    const ModeloCierreCaja& modelo() const { return modelo_; }
    const ListaCierrePantalla& listaPantalla() const { return *pantalla_; }
    // The field the keypad writes to; none after each use.
    QLineEdit* CampoTeclado() const { return campoTeclado_; }
    bool figurasOcultas() const { return figurasOcultas_; }
    bool esperandoCashlogy() const { return tmrCashlogy.isActive(); }
    // Whether the printer box chose "Archivo PDF" (the last entry) among the
    // computer's printers: the window's prints on the program's printer then
    // go to PDF files.
    bool enArchivoPdf() const;

    // The window's procedures.
    void Form_Load();
    // Each time the window becomes active: a closing picked in the history is shown.
    void Form_Activate();
    void InicializarCierreCaja();
    void MostrarCierreCaja();
    void btnCierre_Click(int Index);
    void tmrCashlogy_Timer();
    void ElegirEmpleadoCierre();
    void ImprimirListaCierre();
    void ImprimirSeleccionCierre();
    void GuardarListaCierreEnFichero();
    void ElegirFuenteListaCierre();
    void DestacarTicket();

    // Handlers.
    void chkFacturado_Click();
    void chkFac_Click();
    void chkFranjaFecha_Click();
    void comEmpleado_Click();
    void btnElegirEmpleado_Click();
    void comImpresora_Click();
    void lvListados_ColumnClick(int columna);
    void btnTeclado_Click();
    void txtImporteCaja_Click();
    void cmdAbrirCajon_Click();
    void cmdArqueo_Click();
    void cmdHistoricos_Click();
    void btnPropiedades_Click();
    void Frame2_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    bool teclaPrevia(QKeyEvent* tecla);
    void mostrarListado();
    void ocultarFiguras();
    void fijarCierreHabilitado(bool habilitado);
    void mostrarDiferencia();
    void cerrarCaja(bool secuenciaCashlogy);
    void noDisponible(const QString& orden);
    ListaImprimible listaImprimible() const;
    void imprimirLista(bool soloSeleccion);

    ModeloCierreCaja modelo_;
    ListaCierrePantalla* pantalla_ = nullptr;
    QStackedWidget* pilaLista_ = nullptr;
    OrdenColumnaCierre orden_;
    AjustesImportes aj_;
    ResultadoCierreCaja ultimo_; // the figures on screen, for the difference
    QLineEdit* campoTeclado_ = nullptr;
    QString avisoFacturaCierre_;
    bool figurasOcultas_ = true; // until the right and the setting are read
    bool cargado_ = false;
    bool cerrando_ = false;
    QElapsedTimer esperaCashlogy_;
};

} // namespace brv
