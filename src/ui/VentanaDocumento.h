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
//   the on-screen keyboard, cancelling, closing with the widths saved.
//
// Hooks a concrete window overrides (each default named below):
// - `descripcion(clase)`: the description of the kind (required);
// - `GuardarDocumento()`: stores the document being added or changed and
//   shows it; true when stored. It runs the toolbar "guardar", Ctrl+G, Enter
//   on the last field and the Yes of the save question. Default: says the
//   command is not available yet and stores nothing;
// - `NuevoDocumento()`, `EliminarDocumento()`, `RefrescarDocumento()`,
//   `BuscarDocumento()`: "añadir", "eliminar", "actualizar", "buscar" and
//   their keys. An override that leaves the shown document asks
//   `PreguntarGuardarCambios` first (after its rights) and stops when it
//   answers true. Default: not available yet;
// - `ImprimirDocumentoVentana(formato)`: prints with the print format of a
//   menu item's text ("code - description"); the button, Ctrl+I and the
//   menu reach it only when the kind has a format. Default: not available;
// - `nuevo_articulo()`, `eliminar_articulo()`: a new line under the current
//   one, and deleting the current line (buttons and keys; the keys only
//   while the button is enabled). Default: not available;
// - `btnConvertir_Click()`, `btnTarifa_Click()`: conversion and re-pricing
//   on the "Utiles" page. Default: not available;
// - `alSalirCampo(indice)`: a header field was left (its check); the
//   default recomputes the totals when the field feeds them;
// - `crearControles()`, `leerExtra(rs)`, `limpiarExtra()`,
//   `habilitarExtra(activo)`: controls of the window's own, shown, cleared
//   and enabled with the header;
// - `despuesDeMostrar()`: after a document was shown or the window emptied;
// - `teclaExtra(evento)`: a key the window handles before the shared map;
// - `opcionesTotales()`: the engine's options (the default engine's);
// - `abrirBase()`: the company database (the open company's).
// The line grid's cell editor (`editorLineas`, ui/EditorCeldaRejilla.h) is
// laid over gridArticulos with no hooks set: the window that edits lines
// sets them. The line model takes typed texts through setData.
//
// What the hooks work with: `estado()` (the flags, set on while adding),
// `RecordsetCabecera` and `bd_` (the header cursor and its database; a
// save repositions the cursor and calls MostrarDocumento), `cabecera()` and
// `lineas()` (the typed values to store), `modeloLista()` with
// ModeloListaFichero::TextoCodigoNombre (a saved or deleted document's row
// kept in step while `ListaCargada()`), `MarcadorDocumento()` (where
// cancelling an addition goes back to). An override of `alSalirCampo` calls
// the base's so the totals follow; an override of `opcionesTotales` gives
// the options the document is also printed and collected with.

#include "ui/CursorFichero.h"
#include "ui/LogicaDocumento.h"
#include "ui/ModeloDocumento.h"
#include "ui/ModeloListaFichero.h"

#include "platform/dao/Dao.h"

#include <QWidget>

#include <array>
#include <map>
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
    int ayuda = 0;              // help context
};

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
    std::array<QLabel*, 9> etiImportes{};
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

    // The hooks (see the top of this file).
    virtual bool GuardarDocumento();
    virtual void NuevoDocumento();
    virtual void EliminarDocumento();
    virtual void RefrescarDocumento();
    virtual void BuscarDocumento();
    virtual void ImprimirDocumentoVentana(const QString& formato);
    virtual void nuevo_articulo();
    virtual void eliminar_articulo();
    virtual void btnConvertir_Click();
    virtual void btnTarifa_Click();

protected:
    explicit VentanaDocumento(QWidget* padre = nullptr);

    virtual DescripcionDocumento descripcion(const QString& clase) = 0;
    virtual void alSalirCampo(int indice);
    virtual void crearControles() {}
    virtual void leerExtra(const dao::Recordset&) {}
    virtual void limpiarExtra() {}
    virtual void habilitarExtra(bool) {}
    virtual void despuesDeMostrar() {}
    virtual bool teclaExtra(QKeyEvent*) { return false; }
    virtual OpcionesTotales opcionesTotales() const { return {}; }
    virtual dao::Database abrirBase();

    // The grid of a page of tabFichero, for a window's own controls.
    QGridLayout* rejillaPagina(int pagina) const;
    // Says that a command is not available yet.
    void noDisponible(const QString& clave);
    // A change of a header control: the first one marks the document modified.
    void alCambiar();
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
    void abrirCabecera();
    void mostrarVacio();
    void leerCabecera();
    void leerLineas(qint32 numero);
    void mostrarTotales();
    void mostrarMonedaDocumento();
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
    int indiceDeControl(const QObject* control) const;
    std::vector<int> anchosActuales() const;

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
    bool cargada_ = false;
    bool cargaIntentada_ = false;
    bool listaCargada_ = false;
    bool habilitado_ = true; // the editing set was last switched on as a whole
    bool activando_ = false;
    int ultimoCampo_ = 0;
    int cargando_ = 0;
};

} // namespace brv
