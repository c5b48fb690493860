/*
 * Reads and writes the e-invoice columns of a sales invoice header, and turns tax-type entries and
 * tax numbers into the codes and person types the e-invoice uses. Nothing is cached between calls:
 * the database functions work on the connection they are handed, and the rest depend on their
 * arguments alone. The issuer's person type is settled in one chain, where a chosen type wins and
 * the tax number decides only when none was chosen.
 */
#include "compliance/facturae/LogicaFace.h"

#include "platform/Errores.h"

namespace brv {

namespace {

// Razon Social is left out on purpose of what can be written: it is read with the header, but a
// save naming it is refused.
const QStringList& ColumnasEscribibles()
{
    static const QStringList columnas = {
        QStringLiteral("ExpedienteFace"),    QStringLiteral("OperacionFace"), QStringLiteral("EntidadPublica"),
        QStringLiteral("OficinaContable"),   QStringLiteral("OrganoGestor"),  QStringLiteral("UnidadTramitadora"),
        QStringLiteral("Organoproponente")};
    return columnas;
}

} // namespace

bool CabeceraFace::paraEntidadPublica() const
{
    // Blanks around the number and leading zeros do not matter, so " 1 " and "01" both count; an
    // empty or non-numeric text does not.
    bool ok = false;
    const int valor = EntidadPublica.trimmed().toInt(&ok);
    return ok && valor == 1;
}

CabeceraFace LeerCabeceraFace(dao::Database& bd, qint32 factura)
{
    CabeceraFace c;
    // The indexes in the callback follow the order of the SELECT list, so a column added or moved
    // there must be renumbered below. Without a row the callback does not run and existe stays
    // false.
    bd.PrimeraFila(QStringLiteral("SELECT [Razon Social],[ExpedienteFace],[OperacionFace],[EntidadPublica],"
                                  "[OficinaContable],[OrganoGestor],[UnidadTramitadora],[Organoproponente] "
                                  "FROM [Cabecera Facturas de Venta] WHERE [Numero]=?"),
                   {factura}, [&c](const dao::FilaLeida& f) {
                       c.existe = true;
                       c.RazonSocial = f.texto(0);
                       c.ExpedienteFace = f.texto(1);
                       c.OperacionFace = f.texto(2);
                       c.EntidadPublica = f.texto(3);
                       c.OficinaContable = f.texto(4);
                       c.OrganoGestor = f.texto(5);
                       c.UnidadTramitadora = f.texto(6);
                       c.Organoproponente = f.texto(7);
                   });
    return c;
}

void GuardarCampoFactura(dao::Database& bd, qint32 factura, const QString& campo, const QString& valor)
{
    // The column always comes from the window's own list, never from what
    // was typed; the value travels as a parameter.
    if (!ColumnasEscribibles().contains(campo))
        throw ErrorNumerado(3265, QStringLiteral("La columna «%1» no es un dato de la factura electrónica.").arg(campo));
    // A column name cannot be a bound parameter, so it is put into the SQL text; the check above
    // must therefore come first.
    bd.Execute(QStringLiteral("UPDATE [Cabecera Facturas de Venta] SET [%1]=? WHERE [Numero]=?").arg(campo),
               {valor, factura});
}

const QStringList& EntradasImpuesto()
{
    // A no-break space follows the colon of the second and third entries.
    static const QStringList entradas = {
        QStringLiteral("IVA: Impuesto sobre el valor añadido"),
        QStringLiteral("IPSI:\u00a0Ceuta y Melilla"),
        QStringLiteral("IGIC:\u00a0Canarias"),
        QStringLiteral("IRPF: Personas Físicas"),
        QStringLiteral("Otros"),
        QStringLiteral("Personalizado"),
    };
    return entradas;
}

QString CodigoEntradaImpuesto(int entrada)
{
    if (entrada < 0 || entrada >= kImpuestoPersonalizado)
        return QString();
    // Entries count from 0 and codes from 1: entry 0 gives "01" and entry 4 "05". The fixed "0"
    // holds only while codes have one digit.
    return QStringLiteral("0%1").arg(entrada + 1);
}

int EntradaDeCodigoImpuesto(const QString& codigo)
{
    if (codigo.isEmpty())
        return 0;
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    // "03" gives 3 and so entry 2; "6", "0" and "abc" all fall to the custom entry.
    return ok && n >= 1 && n <= kImpuestoPersonalizado ? n - 1 : kImpuestoPersonalizado;
}

QStringList EntradasCertificados(const QString& lista)
{
    return lista.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QString PersonaDeNif(const QString& nif)
{
    QString t = nif.toUpper();
    t.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    // "ES-B12345678" is by now "ESB12345678", and loses its prefix to be judged by the B. Left in
    // place, the E would pass for an entity letter and make every such number a legal entity. The
    // length test spares a nine-character number that merely starts with those letters.
    if (t.size() == 11 && t.startsWith(QLatin1String("ES")))
        t.remove(0, 2);
    static const QString letrasEntidad = QStringLiteral("ABCDEFGHJNPQRSUVW");
    return !t.isEmpty() && letrasEntidad.contains(t.front()) ? kPersonaJuridica : kPersonaFisica;
}

QString PersonaEmisor(const QString& elegida, const QString& nif)
{
    return elegida.isEmpty() ? PersonaDeNif(nif) : elegida;
}

bool EmisorPersonaFisica(const QString& elegida, const QString& nif)
{
    return PersonaEmisor(elegida, nif) == kPersonaFisica;
}

QString NifEmpresa(dao::Database& bd)
{
    QString nif;
    bd.PrimeraFila(QStringLiteral("SELECT TOP 1 [NIF] FROM [Datos Empresa]"), {},
                   [&nif](const dao::FilaLeida& f) { nif = f.texto(0).trimmed(); });
    return nif;
}

} // namespace brv
