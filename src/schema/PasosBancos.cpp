// Upgrade steps of bank details: the IBAN check columns of the tables that
// hold bank accounts, and the table of Spanish bank entities with their BIC.

#include "core/Dialogos.h"
#include "core/modErrores.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/iban.h"
#include "schema/modActualizaciones.h"

#include <QHash>

namespace brv {
using namespace esquema;
using namespace pasos;

namespace {

// Adds and fills the IBAN and BIC columns of the tables that hold bank accounts. cambiosIban
// computes one prefix per distinct account and asks for the country code once there is something
// to compute. cambiosBic first makes sure the BIC table exists, then reads it into a map and
// copies each entity's BIC to customers and suppliers. Both write through rellenarPorGrupos, and
// only to a column that was added in the same run, so values already stored in an existing column
// are left alone. The two public functions wrap these changes as named steps for EjecutarPaso.
struct Entidad {
    const char* nrbe;
    const char* bic;
    const char* nombre;
};

// The bank entities the table starts with, in the order they are stored.
// Names are kept exactly as the entities are registered, blanks included.
const Entidad entidades[] = {
    {"0156", "ABNAESMMXXX", " THE ROYAL BANK OF SCOTLAND PLC, SUCURSA"},
    {"3524", "AHCFESMMXXX", " AHORRO CORPORACIÓN FINANCIERA, S.A., SO"},
    {"0188", "ALCLESMMXXX", "BANCO ALCALA, S.A. "},
    {"0136", "AREBESMMXXX", "ARESBANK, S.A. "},
    {"0078", "BAPUES22XXX", "BANCA PUEYO, S.A. "},
    {"0065", "BARCESMMXXX", "BARCLAYS BANK, S.A. "},
    {"2095", "BASKES2BXXX", "KUTXABANK, S.A. "},
    {"0190", "BBPIESMMXXX", "BANCO BPI, S.A., SUCURSAL EN ESPAÑA "},
    {"0168", "BBRUESMXXXX", " ING BELGIUM, S.A., SUCURSAL EN ESPAÑA "},
    {"0182", "BBVAESMMXXX", "BANCO BILBAO VIZCAYA ARGENTARIA, S.A. "},
    {"3081", "BCOEESMM081", "CAJA RURAL DE CASTILLA-LA MANCHA, S.C.C."},
    {"0198", "BCOEESMMXXX", "BANCO COOPERATIVO ESPAÑOL, S.A. "},
    {"0131", "BESMESMMXXX", "BANCO ESPÍRITO SANTO, S.A., SUCURSAL EN "},
    {"0488", "BFASESMMXXX", "BANCO FINANCIERO Y DE AHORROS, S.A. "},
    {"0186", "BFIVESBBXXX", "BANCO MEDIOLANUM, S.A. "},
    {"0128", "BKBKESMMXXX", " BANKINTER, S.A. "},
    {"0138", "BKOAES22XXX", "BANKOA, S.A. "},
    {"0061", "BMARES2MXXX", "BANCA MARCH, S.A. "},
    {"0219", "BMCEESMMXXX", "BANQUE MAROCAINE COMMERCE EXTERIEUR INTE"},
    {"0149", "BNPAESMHXXX", "BNP PARIBAS, SUCURSAL EN ESPAÑA "},
    {"0058", "BNPAESMZXXX", "BNP PARIBAS ESPAÑA, S.A. "},
    {"0160", "BOTKESMXXXX", "THE BANK OF TOKYO-MITSUBISHI UFJ, LTD, S"},
    {"0152", "BPLCESMMXXX", "BARCLAYS BANK PLC, SUCURSAL EN ESPAÑA "},
    {"0155", "BRASESMMXXX", "BANCO DO BRASIL, S.A., SUCURSAL EN ESPAÑ"},
    {"0081", "BSABESBBXXX", "BANCO DE SABADELL, S.A. "},
    {"0049", "BSCHESMMXXX", "BANCO SANTANDER, S.A. "},
    {"0154", "BSUIESMMXXX", "CREDIT AGRICOLE CORPORATE AND INVESTMENT"},
    {"0094", "BVALESMMXXX", "RBC INVESTOR SERVICES ESPAÑA, S.A. "},
    {"2080", "CAGLESMMVIG", "NCG BANCO, S.A. "},
    {"2038", "CAHMESMMXXX", "BANKIA, S.A. "},
    {"2100", "CAIXESBBXXX", "CAIXABANK, S.A. "},
    {"3604", "CAPIESMMXXX", "CM CAPITAL MARKETS BOLSA, SOCIEDAD DE VA"},
    {"3183", "CASDESBBXXX", "CAJA DE ARQUITECTOS, S.C.C. "},
    {"2085", "CAZRES2ZXXX", "IBERCAJA BANCO, S.A. "},
    {"0234", "CCOCESMMXXX", "BANCO CAMINOS, S.A. "},
    {"3058", "CCRIES2AXXX", "CAJAS RURALES UNIDAS, S.C.C. "},
    {"3025", "CDENESBBXXX", "CAIXA DE CREDIT DELS ENGINYERS - CAJA DE"},
    {"2045", "CECAESMM045", "CAJA DE AHORROS Y M.P. DE ONTINYENT "},
    {"2048", "CECAESMM048", "LIBERBANK, S.A. "},
    {"2056", "CECAESMM056", "COLONYA - CAIXA D'ESTALVIS DE POLLENSA "},
    {"2086", "CECAESMM086", "BANCO GRUPO CAJATRES, S.A. "},
    {"2000", "CECAESMMXXX", "CECABANK, S.A. "},
    {"2013", "CESCESBBXXX", "CATALUNYA BANC, S.A. "},
    {"0130", "CGDIESMMXXX", "BANCO CAIXA GERAL, S.A. "},
    {"0122", "CITIES2XXXX", "CITIBANK ESPAÑA, S.A. "},
    {"1474", "CITIESMXSEC", "CITIBANK INTERNATIONAL PLC, SUCURSAL EN "},
    {"3035", "CLPEES2MXXX", "CAJA LABORAL POPULAR, C.C. "},
    {"0159", "COBAESMXTMA", "COMMERZBANK AKTIENGESELLSCHAFT, SUCURSAL"},
    {"1460", "CRESESMMXXX", "CREDIT SUISSE AG, SUCURSAL EN ESPAÑA "},
    {"2108", "CSPAES2L108", "BANCO DE CAJA ESPAÑA DE INVERSIONES, SAL"},
    {"3656", "CSSOES2SFIN", "FINANDUERO, SOCIEDAD DE VALORES, S.A. "},
    {"0237", "CSURES2CXXX", "CAJASUR BANCO, S.A. "},
    {"0019", "DEUTESBBASS", "DEUTSCHE BANK, S.A.E. "},
    {"0231", "DSBLESMMXXX", "DEXIA SABADELL, S.A. "},
    {"1467", "EHYPESMXXXX", "HYPOTHEKENBANK FRANKFURT AG., SUCURSAL E"},
    {"9000", "ESPBESMMXXX", "BANCO DE ESPAÑA "},
    {"1497", "ESSIESMMXXX", "BANCO ESPÍRITO SANTO DE INVESTIMENTO, S."},
    {"0031", "ETCHES2GXXX", "BANCO ETCHEVERRÍA, S.A. "},
    {"0046", "GALEES2GXXX", "BANCO GALLEGO, S.A. "},
    {"0487", "GBMNESMMXXX", "BANCO MARE NOSTRUM, S.A. "},
    {"0167", "GEBAESMMBIL", "BNP PARIBAS FORTIS, S.A., N.V., SUCURSAL"},
    {"3682", "GVCBESBBETB", "GVC GAESCO VALORES, SOCIEDAD DE VALORES,"},
    {"9096", "IBRCESMMXXX", "SOCIEDAD DE GESTIÓN DE LOS SISTEMAS DE R"},
    {"1000", "ICROESMMXXX", "INSTITUTO DE CRÉDITO OFICIAL "},
    {"1465", "INGDESMMXXX", "ING DIRECT, N.V., SUCURSAL EN ESPAÑA "},
    {"3575", "INSGESMMXXX", "INVERSEGUROS, SOCIEDAD DE VALORES, S.A. "},
    {"0232", "INVLESMMXXX", "BANCO INVERSIS, S.A. "},
    {"9020", "IPAYESMMXXX", "SOCIEDAD ESPAÑOLA DE SISTEMAS DE PAGO, S"},
    {"3669", "IVALESMMXXX", "INTERMONEY VALORES, SOCIEDAD DE VALORES,"},
    {"3641", "LISEESMMXXX", "LINK SECURITIES, SOCIEDAD DE VALORES, S."},
    {"0236", "LOYIESMMXXX", "SABADELL SOLBANK, S.A. "},
    {"0059", "MADRESMMXXX", "BANCO DE MADRID, S.A. "},
    {"9094", "MEFFESBBXXX", "BME CLEARING, S.A. "},
    {"0162", "MIDLESMXXXX", "HSBC BANK PLC, SUCURSAL EN ESPAÑA "},
    {"3563", "MISVESMMXXX", "MAPFRE INVERSIÓN, SOCIEDAD DE VALORES, S"},
    {"3661", "MLCEESMMXXX", "MERRILL LYNCH CAPITAL MARKETS ESPAÑA, S."},
    {"0169", "NACNESMMXXX", "BANCO DE LA NACIÓN ARGENTINA, SUCURSAL E"},
    {"1479", "NATXESMMXXX", "NATIXIS, S.A., SUCURSAL EN ESPAÑA "},
    {"0144", "PARBESMHXXX", "BNP PARIBAS SECURITIES SERVICES, SUCURSA"},
    {"0216", "POHIESMMXXX", "TARGOBANK, S.A. "},
    {"0233", "POPIESMMXXX", "POPULAR BANCA PRIVADA, S.A. "},
    {"0229", "POPLESMMXXX", "BANCO POPULAR-E, S.A. "},
    {"0075", "POPUESMMXXX", "BANCO POPULAR ESPAÑOL, S.A. "},
    {"1459", "PRABESMMXXX", "COOPERATIEVE CENTRALE RAIFFEISEN- BOEREN"},
    {"0211", "PROAESMMXXX", "EBN BANCO DE NEGOCIOS, S.A. "},
    {"0238", "PSTRESMMXXX", "BANCO PASTOR, S.A. "},
    {"0083", "RENBESMMXXX", "RENTA 4 BANCO, S.A. "},
    {"3501", "RENTESMMXXX", "RENTA 4 SOCIEDAD DE VALORES, S.A. "},
    {"0108", "SOGEESMMAGM", "SOCIETE GENERALE, SUCURSAL EN ESPAÑA "},
    {"1524", "UBIBESMMXXX", "UBI BANCA INTERNATIONAL, S.A., SUCURSAL "},
    {"0226", "UBSWESMMNPB", "UBS BANK, S.A. "},
    {"2103", "UCJAES2MXXX", "UNICAJA BANCO, S.A. "},
    {"0196", "WELAESMMFUN", "PORTIGÓN AG, SUCURSAL EN ESPAÑA "},
    {"9091", "XBCNESBBXXX", "SOCIEDAD RECTORA BOLSA VALORES DE BARCEL"},
    {"9092", "XRBVES2BXXX", "SOCIEDAD RECTORA BOLSA DE VALORES DE BIL"},
    {"9093", "XRVVESVVXXX", "SOCIEDAD RECTORA BOLSA VALORES DE VALENC"},
    {"3056", "BCOEESMM056", "CAJA RURAL DE ALBACETE, SOCIEDAD COO"},
};

// Turns a Null part into empty text, so that joining the parts of an account simply skips it.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Builds the test for one column of a WHERE clause. In SQL a comparison with Null is never true,
// so "[DC] = Null" would match no row and the group with a missing DC would never be written; such
// a value gives "[DC] IS NULL" instead.
QString condicion(const QString& columna, const QVariant& valor)
{
    return QLatin1Char('[') + columna + (valor.isNull() ? QStringLiteral("] IS NULL")
                                                        : QStringLiteral("] = ") + dao::Database::Quote(valor));
}

// Gives every row of the table the value that `calcular` makes of the given
// columns. Rows are grouped by those columns and each group is written with
// one statement, so the table is never walked through a cursor.
template <typename Fn>
void rellenarPorGrupos(dao::Database& bd, const QString& tabla, const QString& destino, const QStringList& origen,
                       Fn calcular)
{
    // The brackets are needed because column names may hold blanks. The four account columns give
    // "[Entidad],[Sucursal],[DC],[Cuenta]", used both to select and to group, so each distinct
    // combination comes back exactly once.
    QStringList columnas;
    for (const QString& c : origen)
        columnas << QLatin1Char('[') + c + QLatin1Char(']');
    const QString lista = columnas.join(QLatin1Char(','));
    struct Grupo { QVariantList claves; QVariant valor; };
    // All groups are collected before the first UPDATE. The target column must not be one of the
    // grouping columns: a row changed for one group could then match the condition of a later one.
    std::vector<Grupo> grupos;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM [") + tabla
                                         + QStringLiteral("] GROUP BY ") + lista);
    // An empty table gives no groups, so `calcular` is not called and nothing is written. With
    // entities 2100, 2100 and Null there are two groups, hence two calls and two updates.
    for (; !rs.Eof(); rs.MoveNext()) {
        Grupo g;
        // The keys are stored in the order of `origen`. Both the callback, which reads them by
        // position, and the WHERE clause below depend on that order.
        for (const QString& c : origen)
            g.claves << rs(c);
        g.valor = calcular(g.claves);
        grupos.push_back(g);
    }
    // The reading ends here, before the same table is updated.
    rs.Close();
    // One UPDATE per group, with a condition for each grouping column joined by AND, so it reaches
    // just the rows that share the whole combination.
    for (const Grupo& g : grupos) {
        QStringList donde;
        for (int i = 0; i < origen.size(); ++i)
            donde << condicion(origen[i], g.claves[i]);
        // A null result is written as the bare word Null, while other results go through Quote to
        // become SQL literals.
        bd.Execute(QStringLiteral("UPDATE [") + tabla + QStringLiteral("] SET [") + destino + QStringLiteral("] = ")
                   + (g.valor.isNull() ? QStringLiteral("Null") : dao::Database::Quote(g.valor))
                   + QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND ")));
    }
}

// The prefix a row gets: the computed one when it is whole, otherwise empty.
// The failure mark and check digits without their country would read as an
// IBAN later, so they are never stored; the log keeps which row lacks it.
QString prefijoAlmacenable(const QString& tabla, const QString& cuenta, const QString& pais)
{
    // Three outcomes are possible: an empty prefix, returned as it is and without a log line; a
    // prefix that EsPrefijoIban accepts, returned for storing; and anything else, which is logged
    // and replaced by empty text.
    const QString prefijo = CalcularControlIban(cuenta, pais);
    if (prefijo.isEmpty() || EsPrefijoIban(prefijo))
        return prefijo;
    try {
        // Only the last four characters of the account go to the log, enough to find the row
        // without writing out the full number. If the account is shorter than that, right(4) gives
        // all of it.
        EscribirLog(QStringLiteral("IBAN sin calcular, queda vacío:"), tabla,
                    QStringLiteral("cuenta terminada en ") + cuenta.right(4) + QStringLiteral(", país \"") + pais
                        + QStringLiteral("\""));
    } catch (const std::exception&) {
        // Without a log the row still stays empty, which is what matters.
    }
    return QString();
}

// Walks the tables that hold accounts, adding the IBAN column and filling it where it was missing.
// A table that already has the column is skipped whole, so prefixes corrected by hand survive
// another run.
void cambiosIban(dao::Database& bd)
{
    // Declared outside the loop so that one answer serves the remaining tables. Inside the loop it
    // would be asked again for each table with rows.
    QString pais;
    for (const char* t : {"Clientes", "Proveedores", "Representantes", "Empleados", "Recibos de Clientes",
                          "Cobros de Notas de Venta", "Pagos a Empleados", "Pagos a Proveedores",
                          "Pagos a Representantes", "Pagos de Notas de Compra"}) {
        const QString tabla = QString::fromUtf8(t);
        if (!AnadirColumna(bd, tabla, ConDefecto(Texto(QStringLiteral("IBAN"), 4, true), QStringLiteral("\"\""))))
            continue;
        // Starts anew for each table and limits the question to one per table. If the user cancels
        // at a table with 200 distinct accounts, the other 199 are computed without asking, and
        // the next table with rows asks again.
        bool paisPedido = false;
        rellenarPorGrupos(bd, tabla, QStringLiteral("IBAN"),
                          {QStringLiteral("Entidad"), QStringLiteral("Sucursal"), QStringLiteral("DC"),
                           QStringLiteral("Cuenta")},
                          [&](const QVariantList& partes) {
                              // The parts arrive as entity, branch, check digits and account
                              // number, and are joined without separators: "1234", "5678", "06"
                              // and "1234567890" become "12345678061234567890". Changing the order
                              // of the column list above would scramble the account.
                              QString cuenta;
                              for (const QVariant& p : partes)
                                  cuenta += texto(p);
                              // The country is asked when a table has rows to
                              // compute, again at the next table while the answer
                              // is empty: a new company's empty tables ask nothing.
                              if (pais.isEmpty() && !paisPedido) {
                                  // The dialog opens while the groups are still being read, before
                                  // any row of this table has been updated. A cancelled dialog
                                  // counts as an empty answer, and the prefix is then computed
                                  // with an empty country.
                                  pais = PedirTextoDialogo(QStringLiteral("Codigo Del pais España = ES"),
                                                           QStringLiteral("Calculo IBAN"), QStringLiteral("ES"))
                                             .value_or(QString());
                                  paisPedido = true;
                              }
                              return QVariant(prefijoAlmacenable(tabla, cuenta, pais));
                          });
    }
}

// Works in a fixed order: the BIC table must exist before it is read, and the map must be full
// before anadirBic looks anything up in it.
void cambiosBic(dao::Database& bd)
{
    if (CrearTablaSiFalta(bd, Tabla(QStringLiteral("BIC"),
                                    {Texto(QStringLiteral("NRBE"), 4, false), Texto(QStringLiteral("Bic"), 11, false),
                                     Texto(QStringLiteral("Nombre"), 40, false)},
                                    {Clave(QStringLiteral("NRBE"), {QStringLiteral("NRBE")})}))) {
        // Runs only when the table has just been created. A BIC table that was already there keeps
        // its rows, and entities missing from it are not added.
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("BIC"), dao::dbOpenTable);
        // Each entry has to fit the widths declared above: 4 characters for the code, 11 for the
        // BIC and 40 for the name.
        for (const Entidad& e : entidades) {
            // One AddNew and Update pair per entity; the values set in between belong to that new
            // row.
            rs.AddNew();
            rs.setValue(QStringLiteral("Bic"), QString::fromUtf8(e.bic));
            rs.setValue(QStringLiteral("Nombre"), QString::fromUtf8(e.nombre));
            rs.setValue(QStringLiteral("NRBE"), QString::fromUtf8(e.nrbe));
            rs.Update();
        }
        rs.Close();
    }
    // The table as it stands now, whoever filled it.
    QHash<QString, QString> bicPorEntidad;
    // Read back from the database instead of from `entidades`, so BICs that were edited in an
    // existing table are the ones copied. If a code came twice, the last one read would win.
    dao::Recordset bics = bd.OpenRecordset(QStringLiteral("SELECT [NRBE], [Bic] FROM [BIC]"));
    for (; !bics.Eof(); bics.MoveNext())
        bicPorEntidad.insert(texto(bics(QStringLiteral("NRBE"))), texto(bics(QStringLiteral("Bic"))));
    bics.Close();

    // Adds the column to one table and fills it from the map. When the column exists it returns at
    // once, leaving the stored BICs untouched.
    auto anadirBic = [&](const QString& tabla) {
        if (!AnadirColumna(bd, tabla, ConDefecto(Texto(QStringLiteral("BIC"), 11, true), QStringLiteral("\"\""))))
            return;
        // A row without entity keeps its BIC without value.
        rellenarPorGrupos(bd, tabla, QStringLiteral("BIC"), {QStringLiteral("Entidad")}, [&](const QVariantList& e) {
            // The lookup compares text, so "0019" and "19" are different keys. With the starting
            // entries "9000" gives "ESPBESMMXXX"; a code absent from the map gives a default
            // QString, without a message or a log line.
            return e[0].isNull() ? QVariant() : QVariant(bicPorEntidad.value(e[0].toString()));
        });
    };
    anadirBic(QStringLiteral("Clientes"));
    // Added without a fill, so existing customers have no signature date.
    AnadirColumna(bd, QStringLiteral("Clientes"), Fecha(QStringLiteral("FechaFirma")));
    anadirBic(QStringLiteral("Proveedores"));
}

} // namespace

bool comprueba_campos6()
{
    return EjecutarPaso({QStringLiteral("comprueba_campos6"), ModoPaso::Parar, true, cambiosIban});
}

// Does not depend on comprueba_campos6: it reads the entity column and the BIC table, never the
// IBAN column.
bool comprueba_campos7()
{
    return EjecutarPaso({QStringLiteral("comprueba_campos7"), ModoPaso::RegistrarIgualSinAviso, true, cambiosBic});
}

} // namespace brv
