#pragma once
// The touch point-of-sale screen: a modal window on which tickets are rung
// up, shown, parked and finished. The window holds the named controls and
// forwards their events; the ticket's data comes from modTicketPantalla
// (browse set, header, lines, customer), the layout from
// modDisposicionTicket, and the line entry and button grids from the
// collaborators of ColaboradoresTicket.

#include "core/modErrores.h"
#include "pos/IncluirTicket.h"
#include "pos/modDisposicionTicket.h"
#include "pos/TeclasTicket.h"
#include "pos/modTicketPantalla.h"
#include "pos/ventanas/ColaboradoresTicket.h"

#include <QDialog>
#include <QTimer>

#include <functional>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTabWidget;
class QTableView;

namespace brv {

struct TicketAGuardar;
struct ReglasGuardarTicket;

// What the payment dialog hands back to the finishing of a ticket.
struct PagoPantallaTicket {
    bool Eleccion = false;
    QString FormaPago, ImporteEntrega, Resultado1;
    QString NombreFP[3], ImporteFP[3];
    bool ImprimirTicket1 = false;
    QString ImprimirModelo1, ImprimirFormato1;
};

class TobrelButton;
class frmCashGuard;
class frmCashkeeper;
class EditorLineasTicket;

class frmTicket1024 : public QDialog {
    Q_OBJECT
public:
    explicit frmTicket1024(QWidget* padre = nullptr);
    ~frmTicket1024() override;

    // Inputs, set before the window is shown.
    QString CodigoBusqueda;
    QString NombreDocumento;
    qint32 CajaActual = 0;
    bool PrimeraVez = true;

    // State shared by the routines of the screen.
    bool CambioUsuario = false;
    bool PantallaCargada = false;
    bool HayTickets = false;
    int CampoActual = 99;
    // The text of the field last entered, which a header figure refused on leaving takes back.
    QString textoAlEntrar_;
    bool ListaClientesOculta = false;
    brv::ConjuntoTickets ConjuntoTickets;
    bool TbaiActivo = false;
    QString FuentePantalla;
    QString NotasTicket;
    qint32 TablaDescuentoCliente = 0;
    qint32 FormatoTicket = 0;
    int NivelPrecio = 1;
    bool CreandoTicket = false;
    bool TicketModificado = false;
    qint32 ClienteActual = 0;
    QString MarcaTicket;
    float FactorAncho = 1;
    float FactorAlto = 1;
    PalabrasDocumento Palabras;
    QString NombreMonedaPrincipal;
    QString NombreMonedaSecundaria;
    bool VisorActivo = false;
    bool EditandoCelda = false;
    // The ticket's tax regime: "I" VAT, "R" VAT and surcharge, "E" exempt.
    QString RegimenImpuestos = QStringLiteral("I");
    // An edit of the line editor was confirmed (or an article press is under
    // way): the article entry by code acts only while it is set.
    bool EdicionConfirmada = false;
    // The stock figures of the article looked up last by the line entry.
    float MinimoVenderArticulo = 0;
    bool AvisarStockArticulo = false;
    // The article entered last asks for its price: its price cell opens.
    bool PreguntarPrecioArticulo = false;
    double StockArticulo = 0;
    float StockMinimoArticulo = 0;

    // Controls.
    QStatusBar* PanelTicket;
    std::vector<QLabel*> panelesTicket; // 1 to 11; element 0 unused
    QTableView* gridArticulos;
    QTableView* gridBases;
    QLineEdit* txtEdit = nullptr; // the line grid's in-cell editor
    ModeloRejillaTicket* modeloLineas;
    ModeloRejillaTicket* modeloBases;
    ModeloClientes* modeloClientes;
    QComboBox* comCliente;
    QComboBox* comEmpleado;
    QComboBox* comPuesto;
    QLineEdit* txtCliente;
    QLabel* etiCliente;
    // Above the line grid: the number of the ticket on screen and its
    // customer's name, in type large enough to read from the chair.
    QLabel* etiCabeceraTicket;
    QCheckBox* chkCuenta;
    QLabel* etiNumero;
    std::map<int, QLineEdit*> bdCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QLabel*> etiImportes;
    std::map<int, QLabel*> etiCampo;
    std::vector<QLineEdit*> texFP;
    std::vector<QLabel*> etiFP;
    QLabel* Label1;
    QLabel* Label7;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* imgStop;
    QLabel* ImgVelnor;
    QWidget* picFondo;
    QFrame* tabLineas;
    QFrame* tabNumeros;
    QFrame* tabComandos;
    QFrame* tabDirecto;
    QFrame* tabOtros;
    QTabWidget* tabFamilias;
    QTabWidget* tabArticulos;
    QTimer Timer1;

    TobrelButton *btnTerminar, *btnTerminarNulo, *btnCancelar, *btnNuevo, *btnEliminar, *btnEncontrar;
    TobrelButton *btnPrimero, *btnAnterior, *btnSiguiente, *btnUltimo, *btnImprimir, *btnCajon, *btnCliente;
    TobrelButton *btnAbono, *btnAyuda, *btnSalir, *btnArtNuevo, *btnArtEliminar, *btnArtDescripcion;
    TobrelButton *btnAplazarTicket, *btnVerAplazados, *btnArtCantidad, *btnArtPrecio, *btnSubirLinea;
    TobrelButton *btnBajarLinea, *btnEmpleado, *btnPuesto, *btnAnadir, *btnDestacado, *btnFacturarTicket;
    TobrelButton *btnPrecios, *btnComedor, *btnReservas, *btnCalculadora, *btnNotas, *btnMasDatos;
    TobrelButton *btnLimpiar, *btnBorrar, *btnBuscar, *btnFicheroClientes;
    TobrelButton *btnTeclado, *cmdCalculadora;
    // The Cashlogy panel "Cajón Autocobro", hidden until the drawer button shows it.
    brv::frmCashkeeper* frmCashkeeper = nullptr;
    std::vector<TobrelButton*> btnNumero; // 0 to 9 by digit, 10 the decimal point

    // The status bar's panels, numbered from 1.
    QString Panel(int numero) const;
    void setPanel(int numero, const QString& texto);
    // The state of the ticket on screen, as panel 4 shows it.
    EstadoTicket Estado() const;
    void setEstado(EstadoTicket estado);

    // Life cycle (also run by the window's own events).
    void Form_Load();
    void Form_Activate();

    // Wording and button sets.
    void PrepararPantallaTicket();
    void habilita_botones_generales();
    void inhabilita_botones_generales();
    void habilita_todo();
    void inhabilita_todo();
    void limpia_bases();
    void LimpiarTicket();
    void DejarTicketActual();
    // Enables or disables the finish button and shows its inactive twin accordingly.
    void HabilitarTerminar(bool habilitado);

    // Tickets.
    void CrearTicket();
    void MostrarTicket();
    void CalcularPendienteTicket();

    // Customer.
    void clientes();
    void mostrarcliente();
    void AplicarClienteTicket();
    void CambiarClienteTicket();
    void ComprobarRiesgoCliente(qint32 codigo);

    // A first change marks a stored ticket modified and lets it be finished or cancelled.
    void empezarCambio();

    // Employee, station, price level.
    void ElegirEmpleadoTicket();
    void ElegirNivelPrecio();
    void MostrarNivelPrecio();

    // The line entry and button loaders.
    void PrepararRejillasTicket();
    void CalcularTotalesTicket();
    void nuevo_articulo(bool aunCerrado);
    void eliminar_articulo(qint32 fila);
    void AgregarArticuloTicket(const QString& codigo);
    // The check of a quantity typed into the current line.
    void busca_stock(const QString& cantidad);
    void CargarBotonesFamilias();
    void CargarBotonesArticulos(const QString& familia, const QString& texto);

    // Saving, finishing, parking and recall, navigation and deletion
    // (frmTicket1024Guardar.cpp).
    // Stores the ticket on screen; true when it was stored.
    bool ComprobarYGuardarTicket();
    void TerminarTicket();
    // True when the ticket on screen was stored as parked.
    bool AplazarTicketEnCurso();
    // Parks a new or changed ticket with lines before the screen closes and
    // says so; false when it could not be stored (the screen stays open).
    bool AplazarAlSalir();
    // "Nuevo" asked for by the user: a pending ticket with lines is parked
    // once the user agrees, then a new ticket opens.
    void PedirNuevoTicket();
    // Whether a row of the grid holds a line (a reference or a description).
    bool TieneLineas() const;
    void AplazarTicket();
    void ElegirTicketAplazado();
    // True when a station was chosen on the floor plan.
    bool RecuperarTicketPuesto();
    void RecuperarPuestoTecleado();
    void MoverPrimero();
    void MoverAnterior();
    void MoverSiguiente();
    void MoverUltimo();
    void RestablecerSqlGeneral(qint64& numero);
    void BuscarTicket();
    void CancelarTicket();
    void CerrarPantallaTicket();
    void EliminarTicket();
    // The ticket on screen, resolved once from the controls.
    TicketAGuardar TicketEnPantalla() const;
    // The rules of the save, from the settings and the user's rights.
    ReglasGuardarTicket ReglasGuardado() const;
    // Seams: the payment dialog, the print of a stored document with a
    // format, the occupied-stations list, the floor plan and the ticket
    // search (each gives the chosen number or station, "" when none).
    std::function<PagoPantallaTicket(frmTicket1024&)> PedirPago;
    std::function<void(qint32 formato, qint64 numero)> ImprimirTicket;
    std::function<QString(frmTicket1024&)> ElegirAplazado;
    std::function<QString(frmTicket1024&)> ElegirPuestoComedor;
    std::function<QString(frmTicket1024&)> ElegirTicketBuscado;
    // The document the last save stored: the ticket, or the invoice stored
    // instead above the account limit.
    qint64 DocumentoGuardado = 0;
    bool GuardadoEnFactura = false;
    // Connects the command buttons of the save, park, navigation and deletion.
    void ConectarGuardado();
    // Prints a stored document with a format (through ImprimirTicket when set).
    void ImprimirDocumentoTicket(qint32 formato, qint64 numero);

    // The keyboard and the header fields (frmTicket1024Teclas.cpp).
    // Runs the operation of a key of the map when its guard holds; answers
    // whether it ran. Seam: when AlTeclaTicket is set it is told the
    // operation instead of running it (the guard is still the window's).
    bool EjecutarTeclaTicket(AccionTeclaTicket accion, GuardaTeclaTicket guarda);
    std::function<void(AccionTeclaTicket)> AlTeclaTicket;
    // Ctrl+G: the ticket stored as closed without the payment dialog, the
    // payment method shown and its total as the amount given.
    void GuardarTicketCerrado();
    // The print of the ticket on screen from the keyboard: closed tickets only.
    void ImprimirTicketTeclado();
    void bdCampo_LostFocus(int indice);
    // Opens the cash drawer and leaves its two log records (the action log
    // and the ticket-operation log), from the drawer button and from F8.
    void AbrirCajonTicket();

    // The line buttons and the utility buttons (frmTicket1024Botones.cpp).
    void EditarDescripcionLinea();
    void EditarNotasTicket();
    void ConectarBotonesTicket();

public slots:
    void on_btnArtCantidad_Click();
    void on_btnArtPrecio_Click();
    void on_btnArtEliminar_Click();
    void on_btnSubirLinea_Click();
    void on_btnBajarLinea_Click();
    void on_btnTeclado_Click();
    void on_btnDestacado_Click();
    void on_btnCajon_Click();
    void on_CmdCKIngresos_Click();
    void on_CmdCKCambio_Click();
    void on_btnImprimir_Click();
    void on_btnCalculadora_Click();
    void on_btnFacturarTicket_Click();
    void on_btnReservas_Click();
    void on_cmdCalculadora_Click();
    void on_btnMasDatos_Click();
    void on_btnAyuda_Click();

public:

    // --- refund and taking in another ticket (frmTicket1024Abonar.cpp) ---
    // Turns the sign of every line's quantity of an open or parked ticket.
    void AbonarTicket();
    // Copies the lines of another uninvoiced ticket onto this one and goes
    // to payment; the picked ticket changes only when this one is stored.
    void IncluirTicket();
    // Seam: the picker of the ticket to take in ("" when none was chosen).
    std::function<QString(frmTicket1024&)> ElegirTicketIncluir;
    // The tickets taken in, waiting for the save of the ticket on screen;
    // dropped when the screen's lines are replaced.
    std::vector<TicketAIncluir> TicketsIncluidos;
    QMetaObject::Connection vigiaIncluidos_;
    // --- end of refund and taking in ---

    // The laid-out geometry (in twips) the window was placed by.
    const DisposicionTicket& Disposicion() const { return disposicion_; }
    // Any control of the window by name, for the layout and the button loaders.
    QWidget* Control(const QString& nombre) const;
    // The font the screen uses: its design font when installed, else the system's.
    static QString FuenteDisponible(const QString& deseada);

public slots:
    void on_comCliente_Click();
    void on_comEmpleado_Click();
    void on_comPuesto_Click();
    void on_chkCuenta_Click();
    void on_btnEmpleado_Click() { ElegirEmpleadoTicket(); }
    void on_btnPrecios_Click() { ElegirNivelPrecio(); }
    void on_btnCliente_Click();
    void on_btnNuevo_Click() { PedirNuevoTicket(); }
    void on_Timer1_Timer();
    // The numeric keypad: digits and the decimal key (index 10), the minus
    // key and the clear key change only the display etiNumero.
    void on_btnNumero_Click(int indice);
    void on_btnBorrar_Click();
    void on_btnLimpiar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    // A step that may fail without stopping the routine around it: the
    // failure is logged, not hidden.
    template <typename Fn>
    static void PasoPantalla(const char* que, Fn&& fn)
    {
        try {
            fn();
        } catch (const std::exception& e) {
            qWarning("Pantalla de tickets, %s: %s", que, e.what());
        }
    }
    // A step that reads what the screen then shows or acts on: a failure is
    // told with the standard error box and answers false, so the caller
    // stops instead of going on with nothing read.
    template <typename Fn>
    static bool PasoLectura(Fn&& fn)
    {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            MostrarError(e);
            return false;
        }
    }
    void crearControles();
    void aplicarDisposicion();
    void cerrarPantalla();
    void aplicarCliente(qint32 codigo, bool cambiarEmpleado);
    void seleccionarEnLista(QComboBox* lista, qint32 codigo, bool anadirSiFalta, const QString& respaldo);
    void cargarListas();
    // Key preview: the key map, Enter and Escape, the header fields' filters.
    bool teclaPrevia(QObject* receptor, QKeyEvent* tecla);
    int indiceCampo(QObject* objeto) const;
    // The employee code and the ticket number the operation-log rows name.
    qint32 camareroLog() const;
    qint32 ticketLog() const;
    int filaActualLinea() const;
    // The quantity (ColCantidad) or the price of the current line set from the keypad's number.
    void cambiarCeldaLinea(int columna);

    DisposicionTicket disposicion_;
    std::unique_ptr<EntradaLineasTicket> lineas_;
    std::unique_ptr<BotonesTicket> botones_;
    EditorLineasTicket* editorLineas_ = nullptr; // owned as a child object
    std::unique_ptr<frmCashGuard> cashGuard_;
    bool cargada_ = false;
    bool cerrada_ = false;
    bool saliendo_ = false; // the pending ticket was dealt with on the way out
    // The key event last previewed and its receiver: the same event
    // propagating to the receiver's parent is not previewed twice.
    const QEvent* teclaVista_ = nullptr;
    QObject* receptorVisto_ = nullptr;
};

} // namespace brv
