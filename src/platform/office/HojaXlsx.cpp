#include "platform/office/HojaXlsx.h"

#include <QDate>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

namespace brv {
namespace {

bool fallo(QString* error, const QString& texto)
{
    if (error)
        *error = texto;
    return false;
}

} // namespace

bool EscribirHojaXlsx(const QString& ruta, const TablaHoja& celdas, QString* error)
{
    if (celdas.size() > LXW_ROW_MAX)
        return fallo(error, QStringLiteral("La hoja admite %1 filas como mucho.").arg(LXW_ROW_MAX));
    for (const auto& fila : celdas)
        if (fila.size() > LXW_COL_MAX)
            return fallo(error, QStringLiteral("La hoja admite %1 columnas como mucho.").arg(LXW_COL_MAX));

    const QByteArray nombre = QFile::encodeName(ruta);
    lxw_workbook* libro = workbook_new(nombre.constData());
    if (!libro)
        return fallo(error, QStringLiteral("No se puede crear el libro %1.").arg(ruta));
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* formatoFecha = workbook_add_format(libro);
    format_set_num_format(formatoFecha, "dd-mm-yyyy");

    // One format per number format named by the cells, made when first met.
    QHash<QString, lxw_format*> formatos;
    auto formato = [&](const QString& codigo) {
        lxw_format*& f = formatos[codigo];
        if (!f) {
            f = workbook_add_format(libro);
            format_set_num_format(f, codigo.toUtf8().constData());
        }
        return f;
    };
    const int idConFormato = qMetaTypeId<CeldaConFormato>();

    lxw_error resultado = LXW_NO_ERROR;
    for (int r = 0; r < celdas.size() && resultado == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < celdas[r].size() && resultado == LXW_NO_ERROR; ++c) {
            QVariant v = celdas[r][c];
            if (v.isNull())
                continue;
            lxw_format* formatoCelda = nullptr;
            if (v.typeId() == idConFormato) {
                const CeldaConFormato cf = v.value<CeldaConFormato>();
                v = cf.valor;
                if (v.isNull())
                    continue;
                formatoCelda = formato(cf.formato);
            }
            switch (v.typeId()) {
            case QMetaType::QDate: {
                const QDate f = v.toDate();
                lxw_datetime fecha{f.year(), f.month(), f.day(), 0, 0, 0};
                resultado = worksheet_write_datetime(hoja, lxw_row_t(r), lxw_col_t(c), &fecha,
                                                     formatoCelda ? formatoCelda : formatoFecha);
                break;
            }
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double:
                resultado = worksheet_write_number(hoja, lxw_row_t(r), lxw_col_t(c), v.toDouble(), formatoCelda);
                break;
            default: {
                const QString texto = v.toString();
                if (texto.isEmpty())
                    continue;
                resultado = worksheet_write_string(hoja, lxw_row_t(r), lxw_col_t(c), texto.toUtf8().constData(),
                                                   nullptr);
            }
            }
        }
    }
    const lxw_error alCerrar = workbook_close(libro);
    if (resultado != LXW_NO_ERROR || alCerrar != LXW_NO_ERROR) {
        return fallo(error, QStringLiteral("No se pudo guardar el libro %1: %2")
                                .arg(ruta, QString::fromUtf8(lxw_strerror(resultado != LXW_NO_ERROR ? resultado
                                                                                                  : alCerrar))));
    }
    return true;
}

} // namespace brv
