/*
 * Writes the table with libxlsxwriter and then reworks the finished file. EscribirHojaXlsx checks
 * the size limits, fills the single worksheet cell by cell and closes the workbook, which is when
 * the library writes the file. acortarNumeros then unpacks that file into a temporary folder,
 * passes the sheet's XML through numerosCortos and packs everything again at the same path. The
 * second step therefore needs the workbook already closed. ZIP errors are caught there and come
 * back as false with a reason.
 */
#include "platform/office/HojaXlsx.h"

#include "platform/Errores.h"
#include "platform/zip/Zip.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <utility>
#include <vector>

namespace brv {
namespace {

// Returns false so that a caller can store the reason and leave in one statement.
bool fallo(QString* error, const QString& texto)
{
    if (error)
        *error = texto;
    return false;
}

// The sheet's numbers in the shortest text that reads back as the same
// double: 76.35, not the "76.34999999999999" of 16 digits that libxlsxwriter
// writes for the double nearest to it. A cell without a type holds a number
// (texts are shared strings, of type "s").
QByteArray numerosCortos(const QByteArray& hoja)
{
    static const QRegularExpression numero(QStringLiteral("<c ([^>]*)><v>([^<]*)</v>"));
    const QString texto = QString::fromUtf8(hoja);
    QString r;
    r.reserve(texto.size());
    // desde marks the end of what is already copied. A skipped match does not move it, so its text
    // goes out unchanged with the next stretch or the final one.
    qsizetype desde = 0;
    for (auto it = numero.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The value of a shared string is an index into the table of texts, not a number of the
        // sheet.
        if (m.captured(1).contains(QLatin1String(" t=\"")) || m.captured(1).startsWith(QLatin1String("t=\"")))
            continue;
        bool ok = false;
        const double v = m.captured(2).toDouble(&ok);
        if (!ok)
            continue;
        r += QStringView(texto).mid(desde, m.capturedStart(2) - desde);
        r += QString::number(v, 'g', QLocale::FloatingPointShortest);
        desde = m.capturedEnd(2);
    }
    r += QStringView(texto).mid(desde);
    return r.toUtf8();
}

// Makes the workbook again from its entries with the sheet's numbers short.
bool acortarNumeros(const QString& ruta, QString* error)
{
    // The workbook is made with one worksheet, so the cell numbers are all in this part.
    const QString hoja = QStringLiteral("xl/worksheets/sheet1.xml");
    QTemporaryDir trabajo;
    if (!trabajo.isValid())
        return fallo(error, QStringLiteral("No se pudo crear una carpeta temporal para el libro %1.").arg(ruta));
    try {
        std::vector<zip::Entrada> entradas;
        int n = 0;
        for (const QString& nombre : zip::EntradasZip(ruta)) {
            QByteArray bytes = zip::LeerEntradaZip(ruta, nombre);
            if (nombre == hoja)
                bytes = numerosCortos(bytes);
            const QString fichero = trabajo.filePath(QString::number(++n));
            QFile f(fichero);
            // write may only have filled the buffer; flush brings out a failure such as a full
            // disk while it can still be reported.
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
                return fallo(error, QStringLiteral("No se pudo guardar el libro %1.").arg(ruta));
            entradas.push_back({nombre, fichero});
        }
        // ruta is both source and target, so it is overwritten only now that each entry has its
        // own copy on disk.
        zip::CrearZip(ruta, entradas);
    } catch (const ErrorNumerado& e) {
        return fallo(error, QStringLiteral("No se pudo guardar el libro %1: %2").arg(ruta, e.descripcion()));
    }
    return true;
}

} // namespace

bool EscribirHojaXlsx(const QString& ruta, const TablaHoja& celdas, QString* error)
{
    // LXW_ROW_MAX is a count, 1048576, so the last row index allowed is 1048575. Checking first
    // means no workbook is begun for a table that cannot fit.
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

    // One format per number format named by the cells, made when first met
    // (a sheet names a handful, so a short list is searched).
    std::vector<std::pair<QByteArray, lxw_format*>> formatos;
    // Compares the text of the codes, not their pointers, so equal codes from different literals
    // share one format. The workbook owns the formats and frees them on closing.
    auto formato = [&](const char* codigo) {
        for (const auto& [c, f] : formatos)
            if (c == codigo)
                return f;
        lxw_format* f = workbook_add_format(libro);
        format_set_num_format(f, codigo);
        formatos.emplace_back(QByteArray(codigo), f);
        return f;
    };
    const int idConFormato = qMetaTypeId<CeldaConFormato>();

    lxw_error resultado = LXW_NO_ERROR;
    for (int r = 0; r < celdas.size() && resultado == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < celdas[r].size() && resultado == LXW_NO_ERROR; ++c) {
            const QVariant& v = celdas[r][c];
            if (v.isNull())
                continue;
            if (v.typeId() == idConFormato) {
                const auto* cf = static_cast<const CeldaConFormato*>(v.constData());
                lxw_format* f = formato(cf->formato);
                // A valid date wins over numero, which is then ignored.
                if (cf->fecha.isValid()) {
                    lxw_datetime fecha{cf->fecha.year(), cf->fecha.month(), cf->fecha.day(), 0, 0, 0};
                    resultado = worksheet_write_datetime(hoja, lxw_row_t(r), lxw_col_t(c), &fecha, f);
                } else {
                    resultado = worksheet_write_number(hoja, lxw_row_t(r), lxw_col_t(c), cf->numero, f);
                }
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::QDate: {
                const QDate f = v.toDate();
                lxw_datetime fecha{f.year(), f.month(), f.day(), 0, 0, 0};
                resultado = worksheet_write_datetime(hoja, lxw_row_t(r), lxw_col_t(c), &fecha, formatoFecha);
                break;
            }
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double:
                // A sheet number is a double, so a LongLong beyond 2^53 is rounded:
                // 9007199254740993 is stored as 9007199254740992.
                resultado = worksheet_write_number(hoja, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
                break;
            default: {
                const QString texto = v.toString();
                // An empty text leaves its cell empty; this continue leaves the switch and goes on
                // with the next column.
                if (texto.isEmpty())
                    continue;
                resultado = worksheet_write_string(hoja, lxw_row_t(r), lxw_col_t(c), texto.toUtf8().constData(),
                                                   nullptr);
            }
            }
        }
    }
    // Called even after a cell has failed, because closing also frees the workbook. From here on
    // libro, hoja and the formats must not be used.
    const lxw_error alCerrar = workbook_close(libro);
    if (resultado != LXW_NO_ERROR || alCerrar != LXW_NO_ERROR) {
        return fallo(error, QStringLiteral("No se pudo guardar el libro %1: %2")
                                .arg(ruta, QString::fromUtf8(lxw_strerror(resultado != LXW_NO_ERROR ? resultado
                                                                                                  : alCerrar))));
    }
    return acortarNumeros(ruta, error);
}

} // namespace brv
