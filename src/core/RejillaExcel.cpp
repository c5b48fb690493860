#include "core/RejillaExcel.h"

#include "core/Dialogos.h"
#include "platform/office/HojaXlsx.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

namespace brv {

QVariant ValorCeldaExcel(const QString& texto)
{
    // d-m-yyyy as the program shows dates, y-m-d, and two-digit years
    // (00 to 29 in this century, 30 to 99 in the last), as dates are read.
    static const QRegularExpression fecha(QStringLiteral("^\\s*(\\d{1,4})-(\\d{1,2})-(\\d{1,4})\\s*$"));
    const auto m = fecha.match(texto);
    if (!m.hasMatch())
        return texto;
    int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    int dia = a, mes = b, ano = c;
    if (m.captured(1).size() > 2) {
        if (m.captured(3).size() > 2)
            return texto;
        ano = a;
        dia = c;
    } else if (m.captured(3).size() == 3) {
        return texto;
    }
    if (ano < 100)
        ano += ano < 30 ? 2000 : 1900;
    const QDate d(ano, mes, dia);
    return d.isValid() ? QVariant(d) : QVariant(texto);
}

bool ExportarRejillaExcel(const QString& ruta, const QList<QStringList>& celdas)
{
    if (ruta.isEmpty()) {
        Mensaje(QStringLiteral(" Falta la ruta del archivo de Excel."), Botones::Aceptar, Icono::Ninguno);
        return false;
    }
    TablaHoja tabla;
    tabla.reserve(celdas.size());
    for (const QStringList& fila : celdas) {
        QList<QVariant> valores;
        valores.reserve(fila.size());
        for (const QString& texto : fila)
            valores << ValorCeldaExcel(texto);
        tabla << valores;
    }
    QString error;
    if (!EscribirHojaXlsx(ruta, tabla, &error)) {
        Mensaje(QStringLiteral("75 - ") + error, Botones::Aceptar, Icono::Ninguno);
        return false;
    }
    return true;
}

QString TextoListadoExportado(const QString& ruta)
{
    return QStringLiteral("Se ha guardado el listado en el archivo:\n") + QDir::toNativeSeparators(ruta);
}

} // namespace brv
