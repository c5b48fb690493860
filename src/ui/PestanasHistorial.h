#pragma once
// The views of the history tabs of a record window: statistics, monthly
// accumulations with their chart, and documents, built into the window's
// tab pages from a history description (ui/HistorialFichero.h). The
// figures are kept as numbers in models; the lists show them formatted and
// sort by the numbers; the chart and the selected figure read the numbers,
// never the text of a cell. Every change of what a tab would show (another
// record, a date, a check box, the kind) empties it until it is asked for
// again.

#include "ui/HistorialFichero.h"
#include "printing/modTotales.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QTableView;
class QToolBar;
class QWidget;

namespace brv {

class GraficoAcumulados;
class ModeloHistorial;

class PestanasHistorial : public QObject {
    Q_OBJECT

public:
    // What the tabs read of the window: the record's code and name as shown,
    // and whether a record is shown.
    struct Registro {
        std::function<QString()> codigo;
        std::function<QString()> nombre;
        std::function<bool()> hayRegistro;
    };
    // The pages of the window's tab control that hold each tab (-1: the
    // window has none of that tab).
    struct Paginas {
        int estadisticas = -1, acumulados = -1, documentos = -1;
    };

    PestanasHistorial(DescripcionHistorial descripcion, Registro registro, QWidget* ventana);
    ~PestanasHistorial() override;

    // Builds the controls of each tab in its page's grid.
    void crear(QGridLayout* estadisticas, QGridLayout* acumulados, QGridLayout* documentos);

    // The controls, named as every record window names them.
    std::array<QCheckBox*, 2> chkFecha{};    // 0 documents' period, 1 statistics' period
    std::array<QDateEdit*, 4> DTPicker1{};   // 0 and 1 documents, 2 and 3 statistics
    std::array<QCheckBox*, 3> chkIncluir{};  // 0 statistics, 1 accumulations, 2 documents
    QToolBar* toolEstadisticas = nullptr;
    QToolBar* toolAcumulados = nullptr;
    QToolBar* toolDocumentos = nullptr;
    QTableView* lvEstadisticas = nullptr;
    QTableView* lvAcumulados = nullptr;
    QTableView* lvDocumentos = nullptr;
    GraficoAcumulados* graAcumulados = nullptr;
    QComboBox* comAcumulados1 = nullptr; // the series charted
    QComboBox* comAcumulados2 = nullptr; // the chart type
    QComboBox* comTipDocumentos = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* Label51 = nullptr;
    std::array<QLabel*, 2> etiNombre{}; // 0 the running figure (50), 1 the selected rows' (51)
    std::array<QLabel*, 2> etiEuro{};   // the same in the other currency
    std::array<QLabel*, 2> picEuro{};   // the currency pictures beside them, with imagenesMoneda
    std::array<QLabel*, 2> picPts{};
    QLabel* Label52 = nullptr;          // the further figure's caption, when the master has one
    QLabel* etiNombre52 = nullptr;      // its value, in the main currency alone

    // Clearing.
    void ActivarFechasEstadisticas();
    void LimpiarAcumulados();
    void LimpiarDocumentos();
    // The documents' columns, with "Empresa" while other companies are read.
    void CabecerasDocumentos();
    void limpiarTodo();
    // The four dates back to today (what a tab showed for other dates goes).
    void FechasDeHoy();
    // Enables or disables the tabs' working controls with the record's fields.
    void habilitar(bool activo);

    // The commands.
    void CalcularEstadisticas();
    void CalcularAcumulados();
    void CargarDocumentos();
    void SumarSeleccionados();
    void AbrirDocumento();
    void MostrarTablaAcumulados();
    void MostrarGraficoAcumulados();
    void DibujarGrafico();
    void ImprimirEstadisticas(bool soloSeleccion);
    void ImprimirAcumulados(bool soloSeleccion);
    void ImprimirListaDocumentos(bool soloSeleccion);

    // Whether a computation is running: the window is disabled meanwhile,
    // its progress shown, and no other computation of these tabs starts.
    bool Calculando() const { return calculando_; }
    // The progress bars of the statistics, accumulations and documents tabs,
    // shown while their computation runs.
    std::array<QProgressBar*, 3> barraProgreso{};

    // The keys F2, F3, F5, F6, F8 and F9 of the tab shown; true when used.
    bool tecla(int pagina, QKeyEvent* evento);

    // The figures behind the lists.
    const std::vector<double>& estadisticas() const { return estadisticas_; }
    const AcumuladosHistorial& acumulados() const { return acumulados_; }
    const ListaDocumentosHistorial& documentos() const { return documentos_; }
    double cifraDocumentos() const { return cifra_; }
    double cifraSeleccionados() const { return cifraSeleccionados_; }
    double sumaDocumentos() const { return documentos_.suma; }
    const DescripcionHistorial& descripcion() const { return d_; }
    Paginas paginas;

private:
    DescripcionHistorial d_;
    Registro registro_;
    QWidget* ventana_;
    AjustesImportes aj_;
    std::unique_ptr<ModeloHistorial> mEstadisticas_, mAcumulados_, mDocumentos_;
    std::vector<double> estadisticas_;
    AcumuladosHistorial acumulados_;
    ListaDocumentosHistorial documentos_;
    double cifra_ = 0;
    double cifraSeleccionados_ = 0;
    std::function<void(bool)> vistaAcumulados_;
    bool calculando_ = false;
    // With empresasEnSubtitulo: the companies the figures shown were read
    // from ("" while the list is empty or the open company alone was read).
    QString empresasEstadisticas_, empresasAcumulados_;

    bool puedeCalcular() const;
    // Runs `calculo` as a long run shown on the tab's bar; false (running
    // nothing) while another one runs.
    bool calcularLargo(size_t pestana, const std::function<void()>& calculo);
    QProgressBar* crearBarra(QWidget* padre, const char* nombre);
    FiltroHistorial filtro(bool documentos) const;
    QVariant codigoRegistro() const;
    QString titulo(const QString& que) const;
    // The printed line that names the companies of a computation.
    QString lineaEmpresas(const std::vector<EmpresaRecorrida>& empresas, bool otras) const;
    QString formatear(double valor, FormatoCifra formato) const;
    void mostrarCifra(int i, double valor);
    void rangoFechas(int indice, bool activo);
    std::vector<const FilaDocumentoHistorial*> seleccionadas() const;
};

// A history list over its model: whole rows selected, one or several; a
// header click sorts by that column's values, ascending first and then
// descending.
QTableView* CrearListaHistorial(QWidget* padre, const char* nombre, ModeloHistorial* modelo, bool varias);
// A tab's toolbar of keyed buttons {key, caption, tooltip} a finger can hit
// (an empty key is a separator); `accion`, when given, gets the key of a
// button pressed.
QToolBar* CrearBarraHistorial(QWidget* padre, const char* nombre,
                              const std::vector<std::array<const char*, 3>>& botones,
                              const std::function<void(const QString&)>& accion);

// The row a list's "ver" opens: the current row when it is selected, else
// the first selected one; -1 when none is selected.
int FilaElegidaHistorial(const QTableView* vista);

// Prints a history list (whole or its selected rows) under its title through
// the shared list printer (a PDF file when there is no printer to print on).
void ImprimirListaHistorial(const QTableView* vista, const QString& titulo, bool soloSeleccion,
                            const QString& subtitulo = QString(), const QString& subtitulo2 = QString());

} // namespace brv
