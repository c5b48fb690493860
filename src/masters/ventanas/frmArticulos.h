#pragma once
// The article window: one article of `Articulos` at a time on the record
// window, with its nine prices without VAT beside their companions with VAT,
// its suppliers, stock limits, the look of its touch button, its picture,
// and its further bar codes on their own page. The record lives in a
// RegistroArticulo of typed values: the boxes show it and a typed text goes
// into it, so a stock or a price is written back as the number it was read.
// The article and its bar codes are written in one transaction.

#include "masters/ListaArticulos.h"
#include "masters/modArticulos.h"
#include "ui/VentanaFichero.h"

#include <QImage>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class QToolBar;

namespace brv {

class PestanasHistorial;

class frmArticulos : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmArticulos(QWidget* padre = nullptr);
    ~frmArticulos() override;

    // Prices set by the composite-article window, written into the boxes of
    // prices 1 to 9 when btnComposicion next gets the focus.
    std::array<QString, 9> ActualizaPVP;

    QComboBox *comFamilia = nullptr, *comTipoImpuesto = nullptr, *comOferta = nullptr, *comFuente = nullptr;
    std::array<QComboBox*, 3> comProveedor{};
    QCheckBox *chkNoActualizar = nullptr, *chkNoAvisar = nullptr, *chkDescripcionCentrada = nullptr,
              *chkNegrita = nullptr, *chkCursiva = nullptr, *chkSubrayado = nullptr, *chkMostrarAgenda = nullptr,
              *chkCompuesto = nullptr;
    QPlainTextEdit* Observaciones = nullptr; // bdCampo(24)
    QLabel* ImagenArticulo = nullptr;
    QLabel* etiNombre3 = nullptr; // the name of the tax type whose code bdCampo(3) shows
    QPushButton *btnExaminar = nullptr, *btnEditar = nullptr, *btnComposicion = nullptr, *btnAnotaciones = nullptr;
    // The touch button's two colours, each a swatch beside its "Cambiar ..." button.
    QLabel *etiColorFondo = nullptr, *etiColorTexto = nullptr;
    QPushButton *btnColorFondo = nullptr, *btnColorTexto = nullptr;
    // A sale price worked from the last purchase price and its margin.
    QPushButton* btnAjustar = nullptr;
    QComboBox* comPVP = nullptr;
    QTableWidget* gridBarras = nullptr;
    QToolBar* toolBarras = nullptr;
    QPushButton *btnBarraNueva = nullptr, *btnBarraEliminar = nullptr;
    PestanasHistorial* historial = nullptr; // the statistics, accumulations and documents pages

    // The record and the list of every article, on pages "Ficha (F11)" and "Lista (F12)".
    QTabWidget* tabLista = nullptr;
    QTableView* lvListaArticulos = nullptr;
    // The reference as a Code 39 bar code, and why it shows none when it cannot.
    QLabel *picBarras = nullptr, *etiBarras = nullptr;

    const RegistroArticulo& registro() const { return registro_; }
    ModeloListaArticulos& listaArticulos() { return lista_; }
    // Fills the list page with every article (once per window; the window's
    // own saves and deletes keep it in step afterwards).
    void CargarListaArticulos();
    // A row of the list clicked: its article shown, after the save question.
    void lvLista_ItemClick(const QModelIndex& indice);
    // The two pages of tabLista, as F11 and F12 show them.
    void MostrarFicha();
    void MostrarLista();
    // The reference drawn into picBarras.
    void DibujarCodigoBarras();
    bool CodigosBarrasCargados() const { return barrasCargadas_; }

    // The commands of the article, named as the window's callers know them.
    void MostrarArticulo() { lee_registro(); }
    bool PreguntarGuardarArticulo() { return comprueba_cambios(); }
    bool ComprobarGuardarArticulo() { return guarda_registro(); }
    void NuevoArticulo() { nuevo_registro(); }
    void CancelarArticulo() { cancela_registro(); }
    void PedirReferenciaNueva() { duplica_registro(); }
    void EliminarArticulo() { elimina_registro(); }
    void RecargarTablaArticulos() { actualiza_tabla(); }
    void BuscarArticulo() { busca_registro(); }
    void OrdenarPorReferencia() { OrdenarPorCodigo(); }
    void OrdenarPorDescripcion() { OrdenarPorNombre(); }

    // The bar-code page: load the shown article's lines, the grid as lines,
    // add and remove a line, and the outputs.
    void CargarBarrasArticulo();
    // Inside the save's transaction: the record's columns (and the picture
    // filed under the reference) into the row open for writing, and the
    // article's stored codes rewritten from the grid once it was loaded.
    void EscribirCamposArticulo(dao::Recordset& rs);
    void GuardarBarrasArticulo(dao::Database& bd, const QString& referencia);
    std::vector<LineaBarras> LineasBarras() const;
    void nueva_linea();
    void borra_linea();
    bool ExportarBarrasExcel(const QString& ruta);
    bool ExportarBarrasWord(const QString& ruta);
    void ImprimirBarrasArticulo();
    // Leaving box `indice`: its text tidied in its format, a date checked,
    // the picture loaded, and each price kept in step with its companion.
    void bdCampo_LostFocus(int indice);
    // Another tax type chosen: the prices with VAT stay and those without
    // are worked out again.
    void comTipoImpuesto_Click();
    // The article's first change: modified, the reference locked, saving and
    // cancelling offered. Nothing while it is already modified or new.
    void MarcarArticuloModificado() { alCambiar(); }
    // The colour dialog for the touch button's background and text.
    void btnColorFondo_Click();
    void btnColorTexto_Click();
    // The price chosen in comPVP from the last purchase price and its margin.
    void btnAjustar_Click();
    // The components of the shown article, in their own modal window.
    void btnComposicion_Click();
    // The pending prices of the composite-article window.
    void AplicarPreciosPendientes();
    // The picture: load it from the path box, choose a file, open it.
    bool CargarImagen();
    void btnExaminar_Click();
    void btnEditar_Click();
    // The notes attached to the article whose reference the window shows.
    void btnAnotaciones_Click();

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void escribirExtra(dao::Recordset& rs) override;
    void despuesDeEscribir(dao::Database& bd, const QVariant& clave) override;
    void despuesDeGuardar() override;
    QString avisoEliminar(const QVariant& clave) override;
    bool confirmarEliminacionExtra(const QVariant& clave) override;
    void antesDeEliminar(dao::Database& bd, const QVariant& clave) override;
    void despuesDeLeer() override;
    void botonExtra(const QString& clave) override;
    bool teclaExtra(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    RegistroArticulo registro_;
    ModeloListaArticulos lista_;
    QString eliminando_; // the reference of a delete under way, until the list learns how it ended
    QImage imagen_;
    bool barrasCargadas_ = false;
    bool barrasFallidas_ = false; // the grid could not be loaded for the shown article
    int rellenando_ = 0;
    std::vector<QComboBox*> combosCodigo() const;
    std::vector<std::pair<QCheckBox*, const char*>> casillas() const;
    void mostrarColores();
    void elegirColor(const char* columna);
    void mostrarRegistro();
    // The prices with VAT as held (one box, or all); plain or in the main currency.
    void mostrarConIva(int soloCampo = -1, bool simple = false);
    void mostrarSinIva();
    void escribirCaja(int indice, const QString& texto);
    double ivaActual() const;
    qint32 tipoImpuesto() const;
    void mostrarTipoImpuesto();
    void campoEditado(int indice);
    void comboCambiado(QComboBox* combo, const QString& columna);
    void rellenarCombo(QComboBox* combo, const QString& tabla, const QString& nombre);
    void seleccionarCodigo(QComboBox* combo, qint32 codigo);
    void llenarRejilla(const std::vector<LineaBarras>& lineas);
    bool teclaRejillaBarras(QKeyEvent* evento);
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionArticulos();

} // namespace brv
