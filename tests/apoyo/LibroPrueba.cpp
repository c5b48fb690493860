/*
 * Writes a test workbook cell by cell through libxlsxwriter: the options go in when the book is
 * created, the two date formats are shared by its sheets, and each cell's QVariant type picks the
 * write call. Nothing reports success until the book is closed at the end.
 */
#include "apoyo/LibroPrueba.h"

#include <QDateTime>

#include <xlsxwriter.h>

namespace pruebas {

bool EscribirLibroPrueba(const QString& ruta, const std::vector<HojaPrueba>& hojas, bool memoriaConstante)
{
    lxw_workbook_options opciones{};
    opciones.constant_memory = memoriaConstante ? LXW_TRUE : LXW_FALSE;
    const QByteArray nombre = ruta.toUtf8();
    lxw_workbook* libro = workbook_new_opt(nombre.constData(), &opciones);
    if (!libro)
        return false;
    lxw_format* fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_format* fechaHora = workbook_add_format(libro);
    format_set_num_format(fechaHora, "dd/mm/yyyy hh:mm");
    for (const HojaPrueba& h : hojas) {
        const QByteArray n = h.nombre.toUtf8();
        lxw_worksheet* hoja = workbook_add_worksheet(libro, n.constData());
        // Rows go out in ascending order, which constant-memory mode needs: it flushes a row once
        // a later one begins.
        for (qsizetype f = 0; f < h.filas.size(); ++f) {
            // With primeraFila = 2, filas[0] lands at index 2, which a spreadsheet program shows
            // as row 3.
            const auto fila = lxw_row_t(h.primeraFila + f);
            for (qsizetype c = 0; c < h.filas[f].size(); ++c) {
                const QVariant& v = h.filas[f][c];
                const auto col = lxw_col_t(h.primeraColumna + c);
                switch (v.typeId()) {
                case QMetaType::QString:
                    worksheet_write_string(hoja, fila, col, v.toString().toUtf8().constData(), nullptr);
                    break;
                case QMetaType::Bool:
                    worksheet_write_boolean(hoja, fila, col, v.toBool(), nullptr);
                    break;
                case QMetaType::QDate:
                // A QDate converts to midnight, so only the format chosen below tells the two
                // types apart.
                case QMetaType::QDateTime: {
                    const QDateTime d = v.toDateTime();
                    lxw_datetime dt{d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                                    d.time().minute(), double(d.time().second())};
                    worksheet_write_datetime(hoja, fila, col, &dt,
                                             v.typeId() == QMetaType::QDate ? fecha : fechaHora);
                    break;
                }
                default:
                    // Without this check a null value would be written as 0 rather than leave the
                    // cell empty.
                    if (!v.isNull())
                        worksheet_write_number(hoja, fila, col, v.toDouble(), nullptr);
                }
            }
        }
    }
    // Closing assembles the file and frees the book with its formats, so a path that cannot be
    // written shows up here.
    return workbook_close(libro) == LXW_NO_ERROR;
}

} // namespace pruebas
