#pragma once
// The document window: one document of a kind at a time, with its header
// fields, its line grid, its tax breakdown and totals, and the list of every
// document of the kind. One controller serves every document kind of the
// program; a concrete window (frmDocVentas, and later the invoice and
// purchase windows) hands it a DescripcionDocumento for the kind it is
// opened on and overrides the hooks its own Parts add.
//
// What the base does itself:
// - the load (`cargar`, at the first show): the kind's texts and conversion
//   targets, the currency names and pictures, the toolbar with its
//   "imprimir" menu of the kind's print formats, both grids laid out with
//   the widths kept in Opciones\AnchoCol<n><sufijo>, the header table opened
//   on its first index, the last document shown; a failed load shows why and
//   the window closes at its first activation without asking anything;
// - the four states (empty, showing, modified, adding) with the record
//   window's rules (ui/LogicaFichero.h): the first change of a header field,
//   list or check box marks a shown document modified and locks its number;
// - `PreguntarGuardarCambios` before every action that leaves the shown
//   document: the moves, a click in the list, closing, the opening search
//   code; Yes saves through the GuardarDocumento hook (a save that does not
//   go through keeps the user on his edit), No drops the edit, Cancel leaves
//   edit and state untouched;
// - `MostrarDocumento`: the header fields from the header model, the lines
//   into the line model, the names beside codes, the totals;
// - `CalcularTotalesVentana` and `CalcularComisionVentana` through the one
//   totals engine from the models' values, with the options `opcionesTotales`
//   gives (those the document is printed with);
// - `CargarListaDocumentos` over its own cursor, sorted by column, the shown
//   document's row selected; a click shows that document;
// - the toolbar and keys, F4 searches of code fields, F11 and F12, Enter
//   and Escape as field movers, the status-bar hints and the field timers,
//   the on-screen keyboard, cancelling, closing with the widths saved;
// - the commands on whole documents, each asking the save question first
//   where it leaves the shown document: `GuardarDocumento` (the checks, then
//   `EscribirDocumento`: number, header, stock, lines, the kind's further
//   rows and the snapshot in one transaction, ui/EscrituraDocumento.h),
//   `NuevoDocumento`, `EliminarDocumento` (one transaction too),
//   `RefrescarDocumento`, `BuscarDocumento`, `ImprimirDocumentoVentana`
//   (the print dialog of printing/ImprimirDocumento.h), `ImprimirEtiquetas` (the labels of the
//   document's articles, for a kind whose toolbar has "etiquetas"),
//   `btnConvertir_Click` (printing/modConversion.h) and `btnTarifa_Click`
//   (re-pricing); the kind's rights to add, change and delete (the sales
//   kinds "C72" to "C74", DescripcionDocumento::derechos);
// - the header fields' checks on leaving (`bdCampo_LostFocus`): series and
//   counter of a new document, dates, code fields with the quick-add offer,
//   the party's fill (the customer's or the supplier's: notice, risk
//   warning, carriage, discount, payment method; a customer's address, rate
//   and agent too) and pricing terms, the agent's commission, figures within
//   bounds, the province of a postal code, the totals that follow;
// - the line grid (ui/LineasDocumento.h): the cell editor `txtEdit` with
//   each column's keys, `nuevo_articulo`, `eliminar_articulo`, the article
//   search of several articles at once, the rate and discount pickers, the
//   size and colour picker (`tallaColorConF4`), the number-of-boxes prompt
//   of a quantity (`PreguntarCajas`, for a kind whose quantity column takes
//   F4), the article entry `IntroducirArticuloLinea` and the quantity check
//   `busca_stock` through the kind's pricing (`DescripcionDocumento::entrada`)
//   and the low-stock warning;
// - a delivery note that invoices reference (`albaranFacturable`): while an
//   invoice line names it, or its stored `Facturado` is set and its box is
//   ticked, save, delete and invoicing refuse it, and the box cannot be
//   unticked while an invoice names it (the kind's writer refuses it too,
//   from the stored mark; the window hands it the box's state).
//
// Hooks a concrete window overrides (each default named below):
// - `descripcion(clase)`: the description of the kind (required);
// - every command above is virtual: a window with further rules overrides
//   it and calls the base's;
// - `alSalirCampo(indice)`: a header field was left; the default is the
//   check above (an override calls the base's);
// - `crearControles()`, `leerExtra(rs)`, `limpiarExtra()`,
//   `habilitarExtra(activo)`: controls of the window's own, shown, cleared
//   and enabled with the header;
// - `despuesDeMostrar()`: after a document was shown or the window emptied;
// - `teclaExtra(evento)`: a key the window handles before the shared map;
// - `confirmarEliminacion()`: further questions once a deletion is confirmed;
// - `opcionesTotales()`: the engine's options (the default engine's);
// - `tienePermiso(codigo)`: the current user's right;
// - `abrirBase()`: the company database (the open company's).
// The pickers the grid and the search open are SelectoresVentanaDocumento()
// (the article and document searches by default; the area that owns the
// rate picker sets it), so tests script them.
//
// What an override works with: `estado()` (the flags, set on while adding),
// `RecordsetCabecera` and `bd_` (the header cursor and its database),
// `cabecera()` and `lineas()` (the typed values to store), `modeloLista()`
// with ModeloListaFichero::TextoCodigoNombre (a saved or deleted document's
// row kept in step while `ListaCargada()`), `MarcadorDocumento()` (where
// cancelling an addition goes back to). An override of `opcionesTotales`
// gives the options the document is also printed and collected with.

#include "ui/CursorFichero.h"
#include "ui/EscrituraDocumento.h"
#include "ui/LineasDocumento.h"
#include "ui/LogicaDocumento.h"
#include "ui/ModeloDocumento.h"
#include "ui/ModeloListaFichero.h"

#include "platform/dao/Dao.h"
#include "printing/modRecibosFormaPago.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace brv {

class EditorCeldaRejilla;

struct DescripcionDocumento {
    QString nombreVentana;      // the window's name, for help ("frmDocVentas")
    QString preguntaModificado; // the save question; "" composes "El <noun> actual ha sufrido modificaciones. ..."
    std::vector<QString> botones; // toolbar keys in order, "" a separator; empty: kBotonesDocumento
    std::vector<CampoDocumento> campos;
    QStringList pestanas;       // the pages of tabFichero
    int paginaUtiles = -1;      // the page that holds re-pricing and conversion; -1 for none
    int paginaMoneda = -1;      // the page that names the document's currency, etiNombre(1); -1 for none
    std::vector<ColumnaLinea> columnas; // of gridArticulos
    QString sufijoAnchos;       // widths kept in Opciones\AnchoCol<n><sufijo>
    std::vector<ColumnaFichero> columnasLista; // of lvLista; the first is the number
    QStringList destinos;       // conversion targets, in order
    QString textoConvertir = QStringLiteral("Convertir");
    bool conNuevaTarifa = true; // the utilities page re-prices the lines from a rate
    int ayuda = 0;              // help context
    // Who the kind's documents are made out to.
    ParteDocumento parte = ParteCliente();
    DerechosDocumento derechos;
    // What each column of the line grid does with keys, F4 and F12, and which hint it shows.
    ReglaColumnaLinea (*reglaColumna)(PapelColumna) = ReglaColumnaDocumento;
    // The article entry of the kind's lines (its pricing); none: a typed
    // code stays in its cell as typed.
    std::shared_ptr<const EntradaArticulosDocumento> entrada;
    // How the kind's documents are written: stock, further rows, snapshot.
    OpcionesEscrituraDocumento escritura;
    // A delivery note that invoices reference (its invoiced state guards it).
    bool albaranFacturable = false;
    // A delivery-note reference line shows the note's heading with the
    // note's lines under it (shown only: never edited, stored or counted
    // twice); without it the reference shows as the line it is.
    bool expandirAlbaranes = false;
    // The lines entered on a shown document are priced for its own party
    // (the party's rate, discount class and tax regime are read again with
    // each document shown, and a new document starts with none), not for
    // the party last left in the party field.
    bool preciosDelCliente = false;
    // How the width above the lines is shared between the fields beside the
    // number and the pages (a kind with more pages gives them more).
    int anchoCampos = 2;
    int anchoPaginas = 3;
    // The first field after the number stands beside it (else on a row of its own).
    bool campoJuntoNumero = true;
    // F4 on a line's size or colour picks both from the article's sizes and
    // colours (SelectoresDocumento::tallaColor).
    bool tallaColorConF4 = false;
    // A kind numbered without series gives every new document this series
    // ("00"), so its number is the next of its own table whatever series a
    // shown document, the default setting or the year would give; empty:
    // those, in that order.
    QString serieFija;
};

// The pickers a document window opens, replaceable so tests script them.
struct SelectoresDocumento {
    // The article search, several rows allowed: the chosen references in
    // the order chosen; nothing when cancelled.
    std::function<std::optional<QStringList>(QWidget* padre)> articulos;
    // The prices (modelo 1) or the party's discounts (modelo 2) of an
    // article: the chosen row's figure; nothing when cancelled. `codigo` is
    // the customer's, or the supplier's when `proveedor`.
    std::function<std::optional<QString>(QWidget* padre, int modelo, const QString& referencia, qint32 codigo,
                                         bool proveedor)>
        tarifa;
    // The sizes and colours of an article: the chosen row's size and colour;
    // nothing when cancelled.
    std::function<std::optional<std::pair<QString, QString>>(QWidget* padre, const QString& referencia)> tallaColor;
    // The search over a header table by its first two columns: the chosen
    // row's first value; nothing when cancelled.
    std::function<std::optional<QString>(QWidget* padre, const QString& tabla, const QString& campo1,
                                         const QString& campo2)>
        documento;
};
SelectoresDocumento& SelectoresVentanaDocumento();

class VentanaDocumento : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)

public:
    ~VentanaDocumento() override;

    // Inputs, set by the opener before the window is shown.
    QString NombreDocumento;  // the kind
    QString CodigoBusqueda;   // the number of a document to show at the first activation
    int CreandoAlta = 0;      // the header field to focus at the next activation (0: none)
    int HelpContextID = 0;

    // Controls, named as the windows name them.
    QToolBar* toolFichero = nullptr;
    QMenu* menuImprimir = nullptr; // the "imprimir" button's print formats
    QTabWidget* tabLista = nullptr;
    QTableView* lvLista = nullptr;
    QTabWidget* tabFichero = nullptr;
    std::vector<QWidget*> bdCampo;   // QLineEdit, or QPlainTextEdit for a memo; gaps are null
    std::vector<QLabel*> etiCampo;   // captions, same indexes
    std::vector<QLabel*> etiNombre;  // names beside codes; etiNombre(1) the currency
    std::vector<QPushButton*> btnBuscar;
    QTableView* gridArticulos = nullptr;
    EditorCeldaRejilla* editorLineas = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* btnArtNuevo = nullptr;
    QPushButton* btnArtEliminar = nullptr;
    QPushButton* btnArtBuscar = nullptr;
    QPushButton* btnTeclado = nullptr;
    QTableWidget* gridBases = nullptr;
    std::array<QLabel*, 11> etiImportes{}; // 9 and 10 for a window's own sums
    std::array<QLabel*, 9> etiEuro{};   // 0 and 8
    std::array<QLabel*, 9> picEuro{};   // 8
    std::array<QLabel*, 9> picPts{};    // 8
    QComboBox* comConvertir = nullptr;
    QPushButton* btnConvertir = nullptr;
    QLineEdit* texTarifa = nullptr;
    QSpinBox* updownTarifa = nullptr;
    QPushButton* btnTarifa = nullptr;
    std::map<int, QTimer*> timerBuscar;

    // The kind and its words, built by ConfigurarClaseDocumento.
    const TextosClaseDocumento& TextosDocumento() const { return textos_; }
    QString PreguntaModificado;
    QString PreguntaGuardar;
    QString MonedaPrincipalTexto;
    QString MonedaSecundariaTexto;

    // The window's state.
    bool VentanaCargada() const { return cargada_; }
    bool HayDocumentos() const { return estado_.HayRegistros; }
    bool AnadiendoDocumento() const { return estado_.EnAlta; }
    bool DocumentoModificado() const { return estado_.Modificado; }
    bool ListaCargada() const { return listaCargada_; }
    int UltimoCampoConFoco() const { return ultimoCampo_; }
    // The shown document may be looked at but not changed (motivoSoloLectura).
    bool SoloLectura() const { return soloLectura_; }

    // The pricing terms of the party last left in the party field, or of
    // the shown document's party (preciosDelCliente); the load's: rate 1,
    // discount class 1, regime "I", no party. Lines are entered with them.
    int TarifaCliente = 1;
    qint32 TablaDescuentoCliente = 1;
    QString RegimenImpuestosCliente = QStringLiteral("I");
    qint32 CodigoParte = 0;
    // Move one column on when the grid takes the focus back (Enter in the
    // editor); a code is resolved only while it is set.
    bool AvanzarColumna = false;
    // The article of the last entry or quantity check, for its warning.
    const DatosStockArticulo& DatosStock() const { return stock_; }
    const QByteArray& MarcadorDocumento() const { return marcador_; }
    const DescripcionDocumento& descripcion() const { return d_; }

    // The shown document's figures.
    const ModeloCabeceraDocumento& cabecera() const { return cabecera_; }
    ModeloLineasDocumento& lineas() { return lineas_; }
    ModeloListaFichero& modeloLista() { return lista_; }
    // The totals last worked out (what the totals area shows).
    const TotalesDocumento& totales() const { return totales_; }

    // Header controls by index or name.
    QLineEdit* campo(int indice) const;      // nullptr for a memo or a gap
    QString textoCampo(int indice) const;
    void fijarTextoCampo(int indice, const QString& texto);
    QComboBox* lista(const QString& nombre) const;
    QCheckBox* casilla(const QString& nombre) const;

    // The load: once, at the first show (tests call it directly).
    void cargar();
    // What the window does each time it becomes active.
    void activar();

    // The window as a whole.
    void ConfigurarClaseDocumento();
    void AjustarAlturaVentana();
    void habilita_todo();
    void inhabilita_todo();
    void LimpiarCabecera();
    void LimpiarRejillaLineas();
    void LimpiarTotales();
    void LimpiarVentana();
    // True when the user chose to stay (Cancel, or Yes with a save that did not go through).
    bool PreguntarGuardarCambios();

    // Showing, totals, list.
    void MostrarDocumento();
    void PrepararRejillasDocumento();
    void limpia_bases();
    void CalcularTotalesVentana();
    void CalcularComisionVentana();
    void CargarListaDocumentos();

    // Commands.
    void CancelarEdicion();
    void IrPrimerDocumento();
    void IrDocumentoAnterior();
    void IrDocumentoSiguiente();
    void IrUltimoDocumento();
    void SalirVentana();
    void ejecutarBoton(const QString& clave); // toolFichero_ButtonClick
    void btnTeclado_Click();
    // The search of a code field (F4 and its button).
    void AbrirBusquedaCampo(int indice, bool listaAlAbrir);
    // A click on a row of the list.
    void lvLista_ItemClick(int fila);
    // F11 and F12.
    void IrAFicha();
    void IrALista();

    // The commands (see the top of this file).
    // True when the document was stored (or nothing was pending).
    virtual bool GuardarDocumento();
    virtual void NuevoDocumento();
    virtual void EliminarDocumento();
    virtual void RefrescarDocumento();
    virtual void BuscarDocumento();
    virtual void ImprimirDocumentoVentana(const QString& formato);
    virtual void ImprimirEtiquetas();
    virtual void btnConvertir_Click();
    virtual void btnTarifa_Click();
    // The write of GuardarDocumento: the number stored, nothing when it was
    // refused or failed (the user was told; the edit stays).
    std::optional<qint32> EscribirDocumento();
    // What is typed in the open cell editor goes into its cell (and the
    // totals); nothing when no editor is open. A save that works out figures
    // of its own from the totals (a schedule of payments) runs it first.
    void ConfirmarEditorAbierto();
    // The payment terms' schedule of the document shown: its method (field
    // 8), party (field 4), date and total in the main currency; the party's
    // table (`tablaTitular`) gives its payment days and bank.
    RecibosFormaPago PlazosDeLaCabecera(const QString& tablaTitular);
    // The list's row of the document just written (nueva: a new row).
    void ActualizarFilaListaDocumentos(bool nueva, qint32 numero);
    // A header field was left.
    void bdCampo_LostFocus(int indice) { alSalirCampo(indice); }

    // The line grid.
    virtual void nuevo_articulo();
    // Deletes row `fila` (1 the first line), or the current line with 0.
    virtual void eliminar_articulo(int fila = 0);
    // Opens the editor over the current cell: a code from 0 to 32 on the
    // cell's text, any other as its one character.
    void EditarCeldaRejilla(int tecla);
    // The editor's special keys (F4, F12, Escape, Enter, Up, Down); true
    // when the key was one of them.
    bool ProcesarTeclaEditor(int tecla);
    // The article of a code into the current line; true when it was found.
    bool IntroducirArticuloLinea(const QString& codigo);
    // The check of a quantity committed on the current line.
    void busca_stock(const QString& cantidad);
    // The number-of-boxes prompt: the current line's quantity as boxes of
    // its article's units, left in the open editor for Enter to commit.
    void PreguntarCajas();
    // The article search button: the editor over the current article cell,
    // and its search.
    void btnArtBuscar_Click();

protected:
    explicit VentanaDocumento(QWidget* padre = nullptr);

    // The header fields the base knows by index: bdCampo(0) to bdCampo(24),
    // the series (24), the counter (0) and the date (1).
    static constexpr int kIndices = 25;
    static constexpr int kSerie = 24;
    static constexpr int kContador = 0;
    static constexpr int kFecha = 1;

    virtual DescripcionDocumento descripcion(const QString& clase) = 0;
    virtual void alSalirCampo(int indice);
    virtual void crearControles() {}
    virtual void leerExtra(const dao::Recordset&) {}
    virtual void limpiarExtra() {}
    virtual void habilitarExtra(bool) {}
    virtual void despuesDeMostrar() {}
    virtual bool teclaExtra(QKeyEvent*) { return false; }
    virtual OpcionesTotales opcionesTotales() const { return {}; }
    virtual bool tienePermiso(const QString& codigo);
    virtual dao::Database abrirBase();
    // After the totals were worked out again (figures of the window's own
    // that follow them).
    virtual void despuesDeTotales() {}
    // After the user confirmed a deletion, before anything is deleted: the
    // window's further questions; false drops the deletion.
    virtual bool confirmarEliminacion() { return true; }
    // Why the document just shown may not be changed ("" when it may): it is
    // then shown with every editing control locked and the reason in the
    // status bar.
    virtual QString motivoSoloLectura() const { return {}; }
    // The save question before an action on the stored document: true when
    // the user stays; after a No the stored document is shown again.
    bool preguntarYVolver();
    // Prints instalment `efecto` of the shown document (a receipt, a
    // collection, a payment) with the first print format of `tabla`, the
    // kind's instalments table: nothing without such a format, the user told
    // while a new document is being added, the save question first.
    void ImprimirEfectoDocumento(const QString& tabla, const QString& efecto);

    // The grid of a page of tabFichero, for a window's own controls.
    QGridLayout* rejillaPagina(int pagina) const;
    // The texts of a page of instalments.
    struct TextosPaginaEfectos {
        QString suma, pendiente;            // captions of etiImportes 9 and 10
        QString ver, consejoVer;            // btnBuscar 9: opens the selected one
        QString imprimir, consejoImprimir;  // btnBuscar 10: prints it
    };
    // Page `pagina` of tabFichero as the document's instalments: the list
    // `nombreLista` over the page, its sum and what is pending beside their
    // captions (etiImportes 9 and 10), and under them, on a row of their
    // own, the buttons btnBuscar 9 and 10 (the window connects them).
    QTreeWidget* construirPaginaEfectos(int pagina, const QString& nombreLista, const TextosPaginaEfectos& textos);
    // A label of an amount, framed as the totals area's.
    static QLabel* etiquetaImporte(QWidget* padre, const QString& nombre, int ancho = 90);
    // The company figures the window shows amounts with.
    const AjustesImportes& ajustes() const { return ajustes_; }
    // A change of a header control: the first one marks the document modified.
    void alCambiar();
    // The header field taken as the last focused one (a window whose keyboard
    // button edits none until a field has had the focus gives 99).
    void FijarCampoActivo(int indice) { ultimoCampo_ = indice; }
    bool cargando() const { return cargando_ > 0; }
    EstadoFichero& estado() { return estado_; }

    // The header recordset: its current row is the shown document.
    dao::Database bd_;
    dao::Recordset RecordsetCabecera;

    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    QWidget* construirArriba();
    QWidget* construirTotales();
    void construirPagina(int pagina);
    void construirUtiles(QGridLayout* r);
    void colocarCampo(const CampoDocumento& c, QGridLayout* r, int fila, int columna, int ancho);
    void llenarMenuImprimir();
    // "Imprimir" and its key: the first format of the kind, or the message
    // of a kind that has none.
    void imprimirPrimerFormato();
    void abrirCabecera();
    void mostrarVacio();
    // A delivery note's heading runs over the columns up to the amount.
    void unirEncabezados();
    // Locks (a reason given) or unlocks the editing controls of a shown document.
    void fijarSoloLectura(const QString& motivo);
    void aplicarSoloLectura();
    // The pricing terms of the lines from the party's texts (rate, discount
    // class, tax regime), each with its default when empty, and its code.
    void fijarPreciosCliente(const QString& tarifa, const QString& tablaDescuento, const QString& impuestos,
                             qint32 codigo);
    void leerPreciosCliente(const QVariant& cliente);
    // The pricing terms of no party (the load's).
    void vaciarPreciosCliente();
    bool celdaEditable() const;
    void leerCabecera();
    void leerLineas(qint32 numero);
    void mostrarTotales();
    void mostrarMonedaDocumento();
    // The name beside a code, kNoExiste when no row has it; a read that fails is thrown.
    QString nombreDeCodigo(const CampoDocumento& campo, const QVariant& codigo);
    void seleccionarEnLista();
    void mover(Movimiento movimiento);
    void habilitarTodo(bool activo);
    bool buscarYMostrar(qint32 numero);
    void alCambiarCampo(const CampoDocumento& c, const QString& texto);
    bool tecla(QKeyEvent* evento);
    void teclaIntro(QKeyEvent* evento, bool& consumida);
    void focoEnCampo(int indice);
    void salidaDeCampo(int indice);
    const CampoDocumento* campoDeIndice(int indice) const;
    const CampoDocumento* campoDeTabla(const QString& tabla) const;
    const CampoDocumento* campoDeColumna(const QString& columna) const;
    int indiceDeControl(const QObject* control) const;
    std::vector<int> anchosActuales() const;
    // Writing, deleting and their checks.
    bool permitido(const QString& codigo);
    bool casillaFacturadoMarcada() const;
    qint32 numeroGuardado() const;
    // Tells why an invoiced delivery note is refused; true when it is (or
    // when its invoices cannot be read). segunCasilla: the stored mark with
    // the box counts too, not only the invoices that name it.
    bool albaranRechazado(const QString& mensaje, bool segunCasilla = true);
    void mostrarGuardado();
    void comprobarCifras() const;
    DocumentoAEscribir documentoAEscribir() const;
    ValoresFila valoresCabecera(bool nuevo) const;
    std::vector<ValoresFila> valoresLineas() const;
    OpcionesEscrituraDocumento opcionesEscritura();
    void proponerContador();
    // The header fields' checks.
    void avisarSinGuardar();
    // Whether the stored document may be handed on (printed, its labels):
    // not while a new one is being added (the user is told to save it
    // first), nor when the user stays on his edit at the save question.
    bool documentoParaEntregar();
    void ofrecerCodigo(const CampoDocumento& c);
    void salirContador();
    void salirCliente(const CampoDocumento& c, bool modificadoAntes);
    void salirRepresentante(const CampoDocumento& c, bool modificadoAntes);
    void rellenarCliente(qint32 cliente);
    // The addressee from the customer's row: its name, shipping address and telephone.
    void rellenarDireccion(const QVariantMap& fila);
    // An agent's commission and its basis ("" when the agent does not exist).
    struct ComisionRepresentante {
        double comision = 0;
        QString aplicar;
    };
    ComisionRepresentante leerComision(qint32 representante);
    void ponerComision(qint32 representante);
    void ponerComision(const ComisionRepresentante& comision);
    void vaciarCliente();
    bool cabeceraComoGuardada() const;
    void deshacerMarcaSinCambios(bool modificadoAntes);
    void salirCifra(const CampoDocumento& c, ClaseCifra clase, int tipo);
    void fijarLista(const QString& nombre, int entrada);
    void alMarcarCasilla(const CampoDocumento& c, bool marcada);
    // The line grid.
    void prepararEditor();
    int filaActual() const;
    int columnaActual() const;
    PapelColumna papelDe(int columna) const;
    ReglaColumnaLinea reglaDe(int columna) const { return d_.reglaColumna(papelDe(columna)); }
    bool tieneBoton(const QString& clave) const;
    void IrA(int fila, int columna);
    void IrAPapel(PapelColumna papel);
    void pistaColumna(int columna);
    bool teclaRejilla(QKeyEvent* tecla);
    void dobleClicRejilla();
    void focoRejilla();
    void salidaEditor();
    std::optional<QString> textoCeldaEditor(const QModelIndex& celda, const QString& texto);
    void buscarArticulos();
    void elegirTarifa(int modelo);
    void elegirTallaColor();
    void fijarCelda(int fila, PapelColumna papel, const QVariant& valor);
    void avisarStock(const QString& titulo);
    ContextoPreciosDocumento contextoPrecios() const;
    void marcarCambioLineas();

    DescripcionDocumento d_;
    TextosClaseDocumento textos_;
    EstadoFichero estado_;
    ModeloCabeceraDocumento cabecera_;
    ModeloLineasDocumento lineas_;
    ModeloListaFichero lista_;
    TotalesDocumento totales_;
    AjustesImportes ajustes_;
    std::map<QString, QComboBox*> listas_;
    std::map<QString, QCheckBox*> casillas_;
    std::vector<QGridLayout*> paginas_;
    std::vector<int> anchosLeidos_; // the widths as read, in twips
    QByteArray marcador_;
    QVariantMap cabeceraGuardada_; // the shown document's header as stored
    QString contadorPropuesto_;    // the counter a new document was offered
    DatosStockArticulo stock_;
    bool cargada_ = false;
    bool cargaIntentada_ = false;
    bool listaCargada_ = false;
    bool habilitado_ = true; // the editing set was last switched on as a whole
    bool soloLectura_ = false;
    bool activando_ = false;
    int ultimoCampo_ = 0;
    QObject* salidaCampo_ = nullptr; // the header fields' leaving (a FiltroSalidaCampo on each field once focused)
    int cargando_ = 0;
};

} // namespace brv
