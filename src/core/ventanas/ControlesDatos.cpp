/*
 * Moves data between the database functions and the widgets: column names or entries into a combo
 * box, query rows into a grid, and a view's model out to a spreadsheet. The two loaders that run a
 * query empty their widget first and turn an exception into an error box and a false result, so a
 * failure never leaves old rows on show.
 */
#include "core/ventanas/ControlesDatos.h"

#include "core/ModBasedatosSecundaria.h"
#include "core/ModClaves.h"
#include "core/modErrores.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProgressBar>
#include <QTableWidget>

namespace brv {

void CargarCamposTabla(QComboBox& lista, const QString& tabla)
{
    lista.clear();
    const QStringList campos = CamposTabla(tabla);
    lista.addItems(campos);
    // Adding items to an empty combo selects the first one by itself, so the -1 is needed to show
    // none.
    lista.setCurrentIndex(campos.size() > 1 ? 1 : -1);
}

bool LlenarComboTabla(QComboBox& combo, const QString& tabla, const QString& campoCodigo,
                      const QString& campoNombre, bool conNinguno, const QString& filtro,
                      const QVariantList& parametros)
{
    combo.clear();
    try {
        combo.addItems(EntradasComboTabla(tabla, campoCodigo, campoNombre, conNinguno, filtro, parametros));
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
    return true;
}

bool MostrarConsultaRejilla(QTableWidget& rejilla, const QString& consulta, const QVariantList& parametros)
{
    QStringList cabeceras;
    // A column without a header item adds an empty string, which keeps the names in step with the
    // column numbers.
    for (int c = 0; c < rejilla.columnCount(); ++c) {
        const QTableWidgetItem* item = rejilla.horizontalHeaderItem(c);
        cabeceras << (item ? item->text() : QString());
    }
    rejilla.setRowCount(0);
    QList<QStringList> filas;
    try {
        filas = FilasConsultaRejilla(consulta, cabeceras, parametros);
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    // The rows must exist before setItem, which ignores positions outside the grid. The grid owns
    // the items.
    rejilla.setRowCount(int(filas.size()));
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < filas[f].size(); ++c)
            rejilla.setItem(f, c, new QTableWidgetItem(filas[f][c]));
    return true;
}

bool ExportarListaExcel(const QString& ruta, const QAbstractItemView& lista, QProgressBar* barra, int hoja)
{
    if (!lista.model())
        return false;
    std::function<void(int, int)> progreso;
    if (barra) {
        // The calls carry rows done and rows in total. With 200 rows, the call (1, 200) sets the
        // maximum to 200 and shows the bar, later ones move it, and a call with total 0 resets and
        // hides it.
        progreso = [barra](int hecho, int total) {
            if (total == 0) {
                barra->setValue(0);
                barra->hide();
                return;
            }
            if (hecho == 1) {
                barra->setMaximum(total);
                barra->show();
            }
            barra->setValue(hecho);
        };
    }
    // Without a bar, progreso is passed on as an empty function.
    return ExportarListaExcel(ruta, *lista.model(), progreso, hoja);
}

} // namespace brv
