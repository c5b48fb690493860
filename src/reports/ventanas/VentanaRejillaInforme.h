#pragma once
// The base of the report windows that show their result in a grid under a
// toolbar told apart by key: "pantalla" computes into the grid (the window's
// own), "impresora" prints it as a table after the print dialog, "texto",
// "web" and "excel" write it whole into the data folder (tab-separated text,
// an HTML page, a spreadsheet), say where and open it, "fuente" sets the
// grid's font and "salir" closes. A write that fails opens nothing. While a
// computation runs the toolbar takes no command and the progress bar shows.

#include "core/ventanas/ControlesComunes.h"
#include "ui/printing/PrinterFlex.h"
#include "ui/printing/RejillaFlex.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <vector>

class QProgressBar;
class QTableWidget;
class QToolBar;
class QVBoxLayout;

namespace brv {


// A report grid's print as every report window sets it: black headings of
// 14 and 12 points (the second centred), the footer "Fecha: " with today,
// landscape, the columns fitted to the page, the job ended; on the printer
// chosen in the print dialog, for this print alone.
PrinterFlex ImpresionRejillaInforme(const QString& encabezado1, const QString& encabezado2,
                                    EleccionImpresora eleccion);

class VentanaRejillaInforme : public QWidget {
    Q_OBJECT

public:
    struct Columna {
        int ancho;       // twips
        int alineacion;  // the grid's values: 0 left, 7 right
    };

    QToolBar* toolListados = nullptr;
    QTableWidget* gridListados = nullptr;
    QProgressBar* pbListados = nullptr;

    // What the window hands its outputs to: the opening of a written file
    // (the shell's "open"), the font dialog and the grid print. Tests put
    // their own in their place.
    std::function<void(const QString& ruta)> abrirFichero;
    std::function<std::optional<QFont>(const QFont& actual)> elegirFuente;
    std::function<void(PrinterFlex& flex, const RejillaFlex& rejilla)> imprimirRejilla;

    void toolListados_ButtonClick(const QString& clave);

    // The page set-up of the named printer, over `ventana`: true when it was
    // accepted. A printer that is not installed is said and answers false.
    // (The printer properties of the system become Qt's page set-up dialog.)
    static bool Mostrar_Impresora(QWidget* ventana, const QString& impresora);

    // The grid's texts, row 0 the titles.
    QList<QStringList> celdas() const;
    // The grid as it stands, for the print and the exports.
    RejillaFlex rejilla() const;

protected:
    VentanaRejillaInforme(const QString& nombre, std::initializer_list<BotonBarra> botones, QWidget* padre);

    // The layout under the toolbar, where the window puts its fields.
    QVBoxLayout* campos() const { return campos_; }
    // Replaces the grid's contents; rows in `negrita` are bold.
    void mostrarCeldas(const QList<QStringList>& celdas, const std::vector<Columna>& columnas,
                       const std::set<int>& negrita = {});
    // Keeps only the title row.
    void vaciarRejilla();
    // While a computation runs: the toolbar off and the bar shown, and back.
    void empezarCalculo();
    void terminarCalculo();
    void avance(int porcentaje);
    bool calculando() const { return calculando_; }

    // Shown inside the main window, the first showing gives it the screen
    // less a margin, centred.
    void showEvent(QShowEvent* evento) override;

    virtual void pantalla() = 0;
    // The print's two heading lines.
    virtual QString encabezado1() const = 0;
    virtual QString encabezado2() const = 0;
    // The export file's name in the data folder, for an extension (".txt").
    virtual QString ficheroExportado(const QString& extension) const;

private:
    void imprimir();
    void exportar(const QString& extension);
    void elegir_fuente();

    QVBoxLayout* campos_ = nullptr;
    std::vector<Columna> columnas_;
    std::set<int> negrita_;
    bool calculando_ = false;
    bool medida_ = false;
};

} // namespace brv
