#include "core/RejillaExcel.h"

#include "core/AjustesFormato.h"
#include "core/Dialogos.h"
#include "core/modFormatos.h"
#include "platform/office/HojaXlsx.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace brv {
namespace {

// A number format of the sheet, kept for the life of the program: a cell
// names its format by a pointer that must outlive the sheet, and a sheet
// uses a handful of them.
const char* formatoGuardado(const std::string& formato)
{
    static std::mutex cerrojo;
    static std::set<std::string> formatos;
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    return formatos.insert(formato).first->c_str();
}

// A figure written with these separators: a sign, the whole part grouped
// in thousands or not (captured), the decimals (captured). Made again only
// when the separators change.
const QRegularExpression& patronCifra(QChar decimal, QChar miles)
{
    thread_local QChar decimalHecho, milesHecho;
    thread_local QRegularExpression patron;
    if (patron.pattern().isEmpty() || decimal != decimalHecho || miles != milesHecho) {
        const QString agrupadas =
            miles.isNull() ? QString()
                           : QStringLiteral("\\d{1,3}(?:%1\\d{3})+|").arg(QRegularExpression::escape(QString(miles)));
        patron = QRegularExpression(QStringLiteral("^-?(%1\\d+)(?:%2(\\d+))?$")
                                        .arg(agrupadas, QRegularExpression::escape(QString(decimal))));
        decimalHecho = decimal;
        milesHecho = miles;
    }
    return patron;
}

// The figure a text shows, as the formatter writes figures with the
// current separators: a sign, a whole part (grouped in thousands or not),
// decimals; a "%" or a currency sign around it. Nothing when the text is
// no such figure, or is a code written in digits.
std::optional<CeldaConFormato> cifraMostrada(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // "1.234,50 (205.402)": the amount, when the bracket holds a figure too.
    if (t.endsWith(QLatin1Char(')'))) {
        const qsizetype abre = t.indexOf(QLatin1Char('('));
        if (abre <= 0 || !cifraMostrada(t.mid(abre + 1, t.size() - abre - 2)))
            return std::nullopt;
        t = QuitarParentesisFinal(t);
    }
    bool porcentaje = false;
    std::string antes, despues;
    if (t.endsWith(QLatin1Char('%'))) {
        porcentaje = true;
        t.chop(1);
        // A bare "%" shows the number a hundred times over; the blank before it is kept.
        despues = t.endsWith(QLatin1Char(' ')) ? "\\ %" : "%";
        t = t.trimmed();
    } else {
        for (const QString& signo : {QStringLiteral("€"), QStringLiteral("Pts")}) {
            if (t.endsWith(signo)) {
                t.chop(signo.size());
                despues = (t.endsWith(QLatin1Char(' ')) ? "\" " : "\"") + signo.toStdString() + "\"";
                t = t.trimmed();
                break;
            }
            if (t.startsWith(signo)) {
                t.remove(0, signo.size());
                antes = "\"" + signo.toStdString() + (t.startsWith(QLatin1Char(' ')) ? " \"" : "\"");
                t = t.trimmed();
                break;
            }
        }
    }
    const AjustesFormatoEmpresa& a = AjustesFormato();
    const QRegularExpressionMatch m = patronCifra(a.separadorDecimal, a.separadorMiles).match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString entera = m.captured(1);
    const bool agrupada = !a.separadorMiles.isNull() && entera.contains(a.separadorMiles);
    const qsizetype cifrasEnteras = agrupada ? entera.size() - entera.count(a.separadorMiles) : entera.size();
    const qsizetype decimales = m.captured(2).size();
    // Codes: "00123", a bar code or an account written in digits.
    if ((entera.size() > 1 && entera.front() == QLatin1Char('0')) || (!agrupada && decimales == 0 && cifrasEnteras > 10)
        || cifrasEnteras + decimales > 15)
        return std::nullopt;
    const std::optional<double> valor = LeerNumeroRegional(t);
    if (!valor)
        return std::nullopt;
    // The grid's look: grouped when it showed the figure grouped (or the
    // figure has no thousands), as many decimals as it showed.
    std::string formato = agrupada || std::abs(*valor) < 1000 ? "#,##0" : "0";
    if (decimales > 0)
        formato += "." + std::string(size_t(decimales), '0');
    return CeldaConFormato(porcentaje ? *valor / 100 : *valor, formatoGuardado(antes + formato + despues));
}

} // namespace

QVariant ValorCeldaExcel(const QString& texto)
{
    if (const std::optional<CeldaConFormato> cifra = cifraMostrada(texto))
        return QVariant::fromValue(*cifra);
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
