// The SEPA direct-debit file of norm 19-14: the whole file of a remittance
// against one worked from the record tables by hand, read back by a record
// reader of its own and checked against the receipts, and put into the
// ISO 20022 message it stands for, which must pass the official schema;
// the refusals that leave no file; the bank file's name and its writing; the
// selection, marks and totals of the remittance; the bank accounts.

#include "ApoyoTesoreria.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/ValidarXml.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "treasury/CuentaBancaria.h"
#include "treasury/Remesa.h"
#include "treasury/Sepa1914.h"
#include "ui/printing/RejillaFlex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <QtNumeric>

#include <map>

using namespace brv;

namespace {

// ------------------------------------------------------------------ the reader

// A record of the file, read by position as the norm's tables give them.
struct RegistroLeido {
    QByteArray bytes;
    QString campo(int desde, int ancho) const { return QString::fromLatin1(bytes.mid(desde - 1, ancho)); }
    QString recortado(int desde, int ancho) const { return campo(desde, ancho).trimmed(); }
    qint64 numero(int desde, int ancho) const { return campo(desde, ancho).toLongLong(); }
    QString tipo() const { return campo(1, 2); }
};

// The records of a file: CR LF after each, the last too, 600 bytes each.
std::vector<RegistroLeido> LeerFichero(const QByteArray& bytes)
{
    std::vector<RegistroLeido> r;
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (const QByteArray& linea : bytes.split('\n')) {
        if (linea.isEmpty())
            continue;
        EXPECT_TRUE(linea.endsWith('\r'));
        RegistroLeido l{linea.chopped(1)};
        EXPECT_EQ(l.bytes.size(), 600) << l.tipo().toStdString();
        r.push_back(l);
    }
    return r;
}

// A record built from its fields by hand: positions counted from 1, the
// rest blanks.
QByteArray Esperado(std::initializer_list<std::pair<int, const char*>> campos)
{
    QByteArray r(600, ' ');
    for (const auto& [desde, texto] : campos) {
        const QByteArray t(texto);
        r.replace(desde - 1, t.size(), t);
    }
    return r.left(600);
}

// The ISO 20022 direct-debit message (pain.008.001.02) the file stands for,
// from the fields read back.
QByteArray MensajeIso(const std::vector<RegistroLeido>& r)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    const RegistroLeido& cab = r.front();
    const RegistroLeido& acr = r.at(1);
    const RegistroLeido& fin = r.back();
    const auto importe = [](qint64 centimos) {
        return QString::number(centimos / 100) + QLatin1Char('.') + QString::number(centimos % 100).rightJustified(2, QLatin1Char('0'));
    };
    const auto fecha = [](const QString& aaaammdd) {
        return aaaammdd.left(4) + QLatin1Char('-') + aaaammdd.mid(4, 2) + QLatin1Char('-') + aaaammdd.mid(6, 2);
    };
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.02"));
    w.writeStartElement(QStringLiteral("Document"));
    w.writeStartElement(QStringLiteral("CstmrDrctDbtInitn"));
    w.writeStartElement(QStringLiteral("GrpHdr"));
    w.writeTextElement(QStringLiteral("MsgId"), cab.recortado(124, 35));
    w.writeTextElement(QStringLiteral("CreDtTm"), fecha(cab.campo(116, 8)) + QStringLiteral("T00:00:00"));
    w.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(fin.numero(20, 8)));
    w.writeTextElement(QStringLiteral("CtrlSum"), importe(fin.numero(3, 17)));
    w.writeStartElement(QStringLiteral("InitgPty"));
    w.writeTextElement(QStringLiteral("Nm"), cab.recortado(46, 70));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("PmtInf"));
    w.writeTextElement(QStringLiteral("PmtInfId"), cab.recortado(124, 35));
    w.writeTextElement(QStringLiteral("PmtMtd"), QStringLiteral("DD"));
    w.writeStartElement(QStringLiteral("PmtTpInf"));
    w.writeStartElement(QStringLiteral("SvcLvl"));
    w.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SEPA"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("LclInstrm"));
    w.writeTextElement(QStringLiteral("Cd"), QStringLiteral("CORE"));
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("SeqTp"), r.size() > 5 ? r.at(2).campo(81, 4) : QStringLiteral("RCUR"));
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("ReqdColltnDt"), fecha(acr.campo(46, 8)));
    w.writeStartElement(QStringLiteral("Cdtr"));
    w.writeTextElement(QStringLiteral("Nm"), acr.recortado(54, 70));
    w.writeStartElement(QStringLiteral("PstlAdr"));
    w.writeTextElement(QStringLiteral("Ctry"), acr.campo(264, 2));
    w.writeTextElement(QStringLiteral("AdrLine"), acr.recortado(124, 50).left(70));
    w.writeTextElement(QStringLiteral("AdrLine"), acr.recortado(174, 50).left(70));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("CdtrAcct"));
    w.writeStartElement(QStringLiteral("Id"));
    w.writeTextElement(QStringLiteral("IBAN"), acr.recortado(266, 34));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("CdtrAgt"));
    w.writeStartElement(QStringLiteral("FinInstnId"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("CdtrSchmeId"));
    w.writeStartElement(QStringLiteral("Id"));
    w.writeStartElement(QStringLiteral("PrvtId"));
    w.writeStartElement(QStringLiteral("Othr"));
    w.writeTextElement(QStringLiteral("Id"), acr.recortado(11, 35));
    w.writeStartElement(QStringLiteral("SchmeNm"));
    w.writeTextElement(QStringLiteral("Prtry"), QStringLiteral("SEPA"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    for (const RegistroLeido& d : r) {
        if (d.tipo() != QLatin1String("03"))
            continue;
        w.writeStartElement(QStringLiteral("DrctDbtTxInf"));
        w.writeStartElement(QStringLiteral("PmtId"));
        w.writeTextElement(QStringLiteral("EndToEndId"), d.recortado(11, 35));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("InstdAmt"));
        w.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
        w.writeCharacters(importe(d.numero(89, 11)));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("DrctDbtTx"));
        w.writeStartElement(QStringLiteral("MndtRltdInf"));
        w.writeTextElement(QStringLiteral("MndtId"), d.recortado(46, 35));
        w.writeTextElement(QStringLiteral("DtOfSgntr"), fecha(d.campo(100, 8)));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("DbtrAgt"));
        w.writeStartElement(QStringLiteral("FinInstnId"));
        if (!d.recortado(108, 11).isEmpty())
            w.writeTextElement(QStringLiteral("BIC"), d.recortado(108, 11));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Dbtr"));
        w.writeTextElement(QStringLiteral("Nm"), d.recortado(119, 70));
        w.writeStartElement(QStringLiteral("PstlAdr"));
        w.writeTextElement(QStringLiteral("Ctry"), d.campo(329, 2));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("DbtrAcct"));
        w.writeStartElement(QStringLiteral("Id"));
        w.writeTextElement(QStringLiteral("IBAN"), d.recortado(404, 34));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("RmtInf"));
        w.writeTextElement(QStringLiteral("Ustrd"), d.recortado(442, 140));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// ------------------------------------------------------------------ the fixture

class FicheroSepa : public pruebas::ConTesoreria {
protected:
    AcreedorRemesa acreedor() const { return pruebas::AcreedorPrueba(); }
    ListaRecibosRemesa pendientes()
    {
        return SeleccionarRecibosRemesa(empresa->bd(), QStringLiteral("Pendiente"), QDate(2025, 1, 1),
                                        QDate(2025, 1, 31))
            .recibos;
    }
    FicheroRemesa construir(const AcreedorRemesa& a, const ListaRecibosRemesa& recibos)
    {
        return ConstruirRemesaSepa(empresa->bd(), a, recibos, EmpresaNIF, Ahora(), MonedaPrincipal,
                                   CambioMonedaSecundaria);
    }
    // Three debits of two customers: 12,34 €, 5,00 € and 2.053 pesetas, which are 12,34 €.
    void tresRecibos()
    {
        recibo(1, 12.34, 7, 20);
        recibo(2, 5, 12, 20);
        recibo(3, 2053, 7, 21, QStringLiteral("Pendiente"), {{"Moneda", 1}});
    }
};

// ------------------------------------------------------------------ the whole file

TEST_F(FicheroSepa, ARemittanceOfThreeDebitsIsTheFileItsRecordTablesGive)
{
    tresRecibos();
    const FicheroRemesa f = construir(acreedor(), pendientes());
    ASSERT_TRUE(f.errores.isEmpty()) << f.errores.join('\n').toStdString();
    const QByteArray bytes = BytesFicheroBanco(f.registros);
    EXPECT_EQ(bytes.size(), (3 + 5) * 602);

    // Creditor ES97000B12345678 (B = 11, E = 14, S = 28: 1112345678142800
    // mod 97 = 1, 98 − 1 = 97); built on 15-01-2025 at 10:30:00.
    const QByteArray esperado[] = {
        Esperado({{1, "01"}, {3, "19143"}, {8, "001"}, {11, "ES97000B12345678"}, {46, "PELUQUERIA CENTRO S.L."},
                  {116, "20250115"}, {124, "PRE20250115103000000000000B12345678"}, {159, "2100"}, {163, "0418"}}),
        Esperado({{1, "02"}, {3, "19143"}, {8, "002"}, {11, "ES97000B12345678"}, {46, "20250120"},
                  {54, "PELUQUERIA CENTRO S.L."}, {124, "Calle Mayor 1"}, {174, "48001Bilbao"}, {224, "Vizcaya"},
                  {264, "ES"}, {266, "ES9121000418450200051332"}}),
        Esperado({{1, "03"}, {3, "19143"}, {8, "003"}, {11, "2025011510300000001"},
                  {46, "Referencia Mandato00000000000000007"}, {81, "RCUR"}, {89, "00000001234"}, {100, "20230510"},
                  {108, "CAIXESBBXXX"}, {119, "Ana Garcia"}, {189, "Gran Via 5"}, {239, "48011Bilbao"},
                  {289, "Vizcaya"}, {329, "ES"}, {403, "A"}, {404, "ES9121000418450200051332"},
                  {442, "FACTURA N. 101"}}),
        Esperado({{1, "03"}, {3, "19143"}, {8, "003"}, {11, "2025011510300000002"},
                  {46, "Referencia Mandato00000000000000012"}, {81, "RCUR"}, {89, "00000000500"}, {100, "20230510"},
                  {108, "BBVAESMMXXX"}, {119, "Inigo Perez"}, {189, "Calle N 3"}, {239, "01002Vitoria"},
                  {289, "Alava"}, {329, "ES"}, {403, "A"}, {404, "ES8001822370440201234567"},
                  {442, "FACTURA N. 102"}}),
        Esperado({{1, "03"}, {3, "19143"}, {8, "003"}, {11, "2025011510300000003"},
                  {46, "Referencia Mandato00000000000000007"}, {81, "RCUR"}, {89, "00000001234"}, {100, "20230510"},
                  {108, "CAIXESBBXXX"}, {119, "Ana Garcia"}, {189, "Gran Via 5"}, {239, "48011Bilbao"},
                  {289, "Vizcaya"}, {329, "ES"}, {403, "A"}, {404, "ES9121000418450200051332"},
                  {442, "FACTURA N. 103"}}),
        Esperado({{1, "04"}, {3, "ES97000B12345678"}, {38, "20250120"}, {46, "00000000000002968"}, {63, "00000003"},
                  {71, "0000000005"}}),
        Esperado({{1, "05"}, {3, "ES97000B12345678"}, {38, "00000000000002968"}, {55, "00000003"},
                  {63, "0000000006"}}),
        Esperado({{1, "99"}, {3, "00000000000002968"}, {20, "00000003"}, {28, "0000000008"}}),
    };
    const std::vector<RegistroLeido> leidos = LeerFichero(bytes);
    ASSERT_EQ(leidos.size(), std::size(esperado));
    for (size_t i = 0; i < leidos.size(); ++i)
        EXPECT_EQ(leidos[i].bytes, esperado[i]) << "record " << i + 1;

    // Read back: the debits add up to the totals, and their count is theirs.
    qint64 suma = 0;
    int adeudos = 0;
    for (const RegistroLeido& r : leidos)
        if (r.tipo() == QLatin1String("03")) {
            suma += r.numero(89, 11);
            ++adeudos;
        }
    EXPECT_EQ(suma, 1234 + 500 + 1234);
    EXPECT_EQ(adeudos, 3);
    for (const auto& [registro, total, cuenta] : {std::tuple{5, 46, 63}, std::tuple{6, 38, 55}, std::tuple{7, 3, 20}}) {
        EXPECT_EQ(leidos[size_t(registro)].numero(total, 17), suma);
        EXPECT_EQ(leidos[size_t(registro)].numero(cuenta, 8), adeudos);
    }

    // The message it stands for passes the official schema.
    QTemporaryDir dir;
    QFile xml(dir.filePath(QStringLiteral("remesa.xml")));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(MensajeIso(leidos));
    xml.close();
    const pruebas::ResultadoHerramienta v =
        pruebas::ValidarConEsquema(xml.fileName(), QStringLiteral("sepa/pain.008.001.02.xsd"), QStringLiteral("sepa"));
    EXPECT_TRUE(v.bien()) << v.salida.toStdString();
}

TEST_F(FicheroSepa, TheReducedFormDiffersInItsFormatIdentifierAlone)
{
    tresRecibos();
    AcreedorRemesa reducido = acreedor();
    reducido.formato = QStringLiteral("19-14 Reducido");
    const FicheroRemesa normal = construir(acreedor(), pendientes());
    const FicheroRemesa corto = construir(reducido, pendientes());
    ASSERT_EQ(normal.registros.size(), corto.registros.size());
    for (qsizetype i = 0; i < normal.registros.size(); ++i) {
        QString r = normal.registros[i];
        if (r.mid(2, 5) == QLatin1String("19143"))
            r.replace(2, 5, QStringLiteral("19154"));
        EXPECT_EQ(r, corto.registros[i]) << i;
    }
    EXPECT_EQ(corto.registros[0].mid(2, 5), QStringLiteral("19154"));
}

TEST_F(FicheroSepa, AFileWithoutDebitsStillHoldsItsHeadersAndZeroTotals)
{
    const FicheroRemesa f = construir(acreedor(), {});
    ASSERT_TRUE(f.errores.isEmpty());
    const std::vector<RegistroLeido> r = LeerFichero(BytesFicheroBanco(f.registros));
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[2].campo(1, 2) + r[2].campo(46, 17) + r[2].campo(63, 8) + r[2].campo(71, 10),
              "04" "00000000000000000" "00000000" "0000000002");
    EXPECT_EQ(r[3].campo(38, 17) + r[3].campo(55, 8) + r[3].campo(63, 10), "00000000000000000" "00000000" "0000000003");
    EXPECT_EQ(r[4].campo(3, 17) + r[4].campo(20, 8) + r[4].campo(28, 10), "00000000000000000" "00000000" "0000000005");
}

TEST_F(FicheroSepa, TheDebtorsBankComesFromTheCustomerThenTheTableThenThePlaceholderOrBlanks)
{
    recibo(1, 10, 7, 20);
    recibo(2, 10, 12, 20);
    // A customer whose bank is in no table.
    empresa->bd().Execute("UPDATE [Clientes] SET [BIC] = '' WHERE [Codigo] = 7");
    // ES80 9999 0001 45 0000000001: control digits 4 and 5, IBAN check 80, worked by hand.
    empresa->bd().Execute("UPDATE [Recibos de Clientes] SET [Entidad] = '9999', [Sucursal] = '0001', [DC] = '45', "
                          "[Cuenta] = '0000000001', [IBAN] = 'ES80' WHERE [Numero Recibo] = 1");
    const ListaRecibosRemesa recibos = pendientes();
    struct Caso { const char* nombre; bool conX; const char* primero; const char* segundo; };
    const Caso casos[] = {
        {"unknown bank with the placeholder", true, "XXXXXXXXXXX", "BBVAESMMXXX"},
        {"unknown bank left blank", false, "           ", "BBVAESMMXXX"},
    };
    for (const Caso& c : casos) {
        AcreedorRemesa a = acreedor();
        a.rellenarBic = c.conX;
        const FicheroRemesa f = construir(a, recibos);
        ASSERT_TRUE(f.errores.isEmpty()) << c.nombre << f.errores.join('\n').toStdString();
        EXPECT_EQ(f.registros[2].mid(107, 11), QString(c.primero)) << c.nombre;
        EXPECT_EQ(f.registros[3].mid(107, 11), QString(c.segundo)) << c.nombre;
    }
}

// ------------------------------------------------------------------ refusals

TEST_F(FicheroSepa, ARemittanceThatCannotBeCollectedIsRefusedWholeWithEachBadReceiptNamed)
{
    recibo(1, 10, 7, 20);
    recibo(2, 10, 12, 20);
    struct Caso {
        const char* nombre;
        std::function<void(AcreedorRemesa&, ListaRecibosRemesa&)> cambiar;
        QStringList errores;
    };
    const std::vector<Caso> casos = {
        {"a debtor account failing its check", [](AcreedorRemesa&, ListaRecibosRemesa& r) { r[1].Cuenta = "0201234568"; },
         {"Recibo 2: la cuenta del cliente (ES8001822370440201234568) no es un IBAN válido."}},
        {"a debtor without any bank data",
         [](AcreedorRemesa&, ListaRecibosRemesa& r) { r[0].IBAN = r[0].Entidad = r[0].Sucursal = r[0].DC = r[0].Cuenta = ""; },
         {"Recibo 1: la cuenta del cliente (sin datos) no es un IBAN válido."}},
        {"a customer that is gone", [](AcreedorRemesa&, ListaRecibosRemesa& r) { r[0].Cliente = "99"; },
         {"Recibo 1: el cliente 99 no existe."}},
        {"a creditor identifier that could not be computed (a letter no check takes)",
         [](AcreedorRemesa&, ListaRecibosRemesa&) { EmpresaNIF = QString::fromUtf8("B1234567Ñ"); },
         {"El identificador del acreedor no es válido: revise el NIF de la empresa, el código comercial y el IBAN de "
          "la configuración."}},
        {"a creditor account failing its check", [](AcreedorRemesa& a, ListaRecibosRemesa&) { a.dc = "46"; },
         {"La cuenta del acreedor (ES9121000418460200051332) no es un IBAN válido: revise los datos bancarios de la "
          "configuración."}},
        // 1.000.000.000,00 € are 100.000.000.000 hundredths: twelve digits.
        {"an amount past eleven digits", [](AcreedorRemesa&, ListaRecibosRemesa& r) { r[1].importe = 1e9; },
         {"Recibo 2: el importe 10,00 no se puede cobrar en el fichero."}},
        {"an infinite amount", [](AcreedorRemesa&, ListaRecibosRemesa& r) { r[1].importe = qInf(); },
         {"Recibo 2: el importe no es una cifra válida: no se puede cobrar."}},
        {"an amount that is not a number", [](AcreedorRemesa&, ListaRecibosRemesa& r) { r[0].importe = qQNaN(); },
         {"Recibo 1: el importe no es una cifra válida: no se puede cobrar."}},
        // 2100 0418 46 0200051332: the control digits of 2100 0418 and of
        // 0200051332 are 4 and 5, not 46; its IBAN check holds all the same:
        // 210004184602000513321428 00 mod 97 = 69, 98 − 69 = 29.
        {"a debtor account whose IBAN holds and whose control digits do not",
         [](AcreedorRemesa&, ListaRecibosRemesa& r) {
             r[0].IBAN = "ES29";
             r[0].DC = "46";
         },
         {"Recibo 1: los dígitos de control de la cuenta del cliente (ES2921000418460200051332) no son los de su "
          "entidad, sucursal y número de cuenta."}},
        {"a creditor account whose IBAN holds and whose control digits do not",
         [](AcreedorRemesa& a, ListaRecibosRemesa&) {
             a.iban = "ES29";
             a.dc = "46";
         },
         {"Los dígitos de control de la cuenta del acreedor (ES2921000418460200051332) no son los de su entidad, "
          "sucursal y número de cuenta: revise los datos bancarios de la configuración."}},
        {"a format the box does not offer", [](AcreedorRemesa& a, ListaRecibosRemesa&) { a.formato = "Selecciones un Cuaderno"; },
         {"Seleccione un formato"}},
    };
    for (const Caso& c : casos) {
        EmpresaNIF = QStringLiteral("B12345678");
        AcreedorRemesa a = acreedor();
        ListaRecibosRemesa r = pendientes();
        c.cambiar(a, r);
        const FicheroRemesa f = construir(a, r);
        EXPECT_EQ(f.errores, c.errores) << c.nombre;
        EXPECT_TRUE(f.registros.isEmpty()) << c.nombre;
    }
}

TEST_F(FicheroSepa, ACustomerWithoutTheMandateSignatureDateIsRefusedNotGivenToday)
{
    recibo(1, 10, 7, 20);
    recibo(2, 10, 12, 20);
    for (const QVariant& firma : {QVariant(), QVariant(QDateTime(QDate(1899, 12, 30), QTime()))}) {
        empresa->bd().Execute("UPDATE [Clientes] SET [FechaFirma] = ? WHERE [Codigo] = 12", {firma});
        const FicheroRemesa f = construir(acreedor(), pendientes());
        EXPECT_EQ(f.errores, QStringList{"Recibo 2: el cliente 12 no tiene la fecha de firma del mandato."});
        EXPECT_TRUE(f.registros.isEmpty());
    }
}

TEST_F(FicheroSepa, ATypedCreditorIdentifierKeepsItsCaseWithoutBlanksDashesOrSlashes)
{
    AcreedorRemesa a = acreedor();
    a.identificadorPersonalizado = true;
    a.identificador = " es97-000/b12345678 ";
    EXPECT_EQ(IdentificadorAcreedorFichero(a, EmpresaNIF), "es97000b12345678");
    const FicheroRemesa f = construir(a, {});
    ASSERT_TRUE(f.errores.isEmpty());
    EXPECT_EQ(f.registros[0].mid(10, 35).trimmed(), "es97000b12345678");
    EXPECT_EQ(f.registros[3].mid(2, 35).trimmed(), "es97000b12345678");
}

TEST(ReferenciasSepa, TheMandateIsTheCustomersAndTheDebitsAreCountedInTheirFile)
{
    const QDateTime hora(QDate(2025, 1, 15), QTime(10, 30));
    EXPECT_EQ(ReferenciaAdeudo(hora, 3), "2025011510300000003");
    EXPECT_EQ(ReferenciaAdeudo(hora, 123456), "20250115103000123456");
    EXPECT_EQ(ReferenciaMandato(7), "Referencia Mandato00000000000000007");
    EXPECT_EQ(ReferenciaMandato(7).size(), 35);
    // A tax number that the cleaning shortens: the padding to 13 falls outside the 35 characters.
    EXPECT_EQ(IdentificadorMensaje(hora, "000", "B-12.345.678").left(35), "PRE20250115103000000000000B12345678");
    EXPECT_EQ(IdentificadorMensaje(hora, "000", "B12345678").size(), 36);
}

// ------------------------------------------------------------------ after the file

TEST(FicheroBanco, OnlyAPlainNameIsAcceptedAndTheFileReplacesTheOldOneWhole)
{
    struct Caso { QString nombre; bool valido; };
    const Caso casos[] = {{"Remesa", true}, {"Remesa enero.txt", true}, {"", false},  {"   ", false},
                          {"../Remesa", false}, {"c:\\Remesa", false}, {"sub/Remesa", false}, {"..", false},
                          {"Re*mesa", false}, {QString::fromUtf8("Re\0mesa", 7), false}, {"Re\tmesa", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(MotivoNombreFicheroNoValido(c.nombre).isEmpty(), c.valido) << c.nombre.toStdString();
    EXPECT_EQ(MotivoNombreFicheroNoValido(QString::fromUtf8("Re\0mesa", 7)),
              "El nombre del fichero tiene un carácter que no se puede guardar.");

    QTemporaryDir dir;
    const QString ruta = RutaFicheroBanco(dir.path(), "Remesa");
    GuardarFicheroBanco(ruta, BytesFicheroBanco({"una", "dos"}));
    GuardarFicheroBanco(ruta, BytesFicheroBanco({"Peña"}));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Pe\xf1""a\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Remesa"});
    EXPECT_THROW(GuardarFicheroBanco(dir.filePath("no/existe/Remesa"), "x"), std::exception);
}

// ------------------------------------------------------------------ the selection

TEST_F(FicheroSepa, TheSelectionTakesTheStateAndTheDueDatesAndLeavesRefundsAndNonFiguresOut)
{
    recibo(1, 10, 7, 1);
    recibo(2, 20, 7, 31, QStringLiteral("Pagado"));
    recibo(3, 30, 12, 15, QStringLiteral("Remesa"));
    recibo(4, -15, 12, 15);                          // a rectifying invoice's refund
    recibo(5, 0, 12, 15);
    recibo(6, 40, 7, 10, QStringLiteral("Pendiente"), {{"Vencimiento", QDateTime(QDate(2025, 2, 1), QTime())}});
    // Amounts that are no figure: what a damaged file or another program left.
    recibo(7, qInf(), 7, 16);
    recibo(8, -qInf(), 7, 16);
    recibo(9, 2e9, 7, 16, QStringLiteral("Pagado"));
    struct Caso { const char* estado; QDate desde, hasta; QStringList numeros; int fuera; QStringList noCobrables; };
    const Caso casos[] = {
        {"Todos", {2025, 1, 1}, {2025, 1, 31}, {"1", "2", "3"}, 2, {"7", "8", "9"}},
        {"Pendiente", {2025, 1, 1}, {2025, 1, 31}, {"1"}, 2, {"7", "8"}},
        {"Pagado", {2025, 1, 1}, {2025, 1, 31}, {"2"}, 0, {"9"}},
        {"Remesa", {2025, 1, 1}, {2025, 1, 31}, {"3"}, 0, {}},
        {"Todos", {2025, 1, 31}, {2025, 1, 31}, {"2"}, 0, {}},
        {"Todos", {2025, 1, 31}, {2025, 1, 1}, {}, 0, {}}, // a first date after the last finds nothing
    };
    for (const Caso& c : casos) {
        const SeleccionRemesa s = SeleccionarRecibosRemesa(empresa->bd(), c.estado, c.desde, c.hasta);
        QStringList numeros;
        for (const ReciboRemesa& r : s.recibos)
            numeros << r.NumeroRecibo;
        EXPECT_EQ(numeros, c.numeros) << c.estado << " " << c.desde.toString().toStdString();
        EXPECT_EQ(s.sinImporte, c.fuera) << c.estado;
        EXPECT_EQ(s.noCobrables, c.noCobrables) << c.estado;
    }
    EXPECT_EQ(TextoRecibosSinImporte(2), "2 recibos se han dejado fuera porque su importe es cero o negativo (el abono "
                                         "de una factura rectificativa): no se puede cobrar por domiciliación.");
    EXPECT_EQ(TextoRecibosSinImporte(0), "");
    EXPECT_EQ(TextoRecibosNoCobrables({"7", "8"}), "Los recibos 7, 8 se han dejado fuera porque su importe no es una "
                                                   "cifra válida: no se puede cobrar. Corrija el importe en la ventana "
                                                   "de recibos.");
    EXPECT_EQ(TextoRecibosNoCobrables({}), "");
}

TEST_F(FicheroSepa, AListedReceiptIsARowOfFixedColumns)
{
    recibo(1234, 150, 7, 20);
    const ReciboRemesa r = pendientes().front();
    EXPECT_EQ(CabeceraListaRemesa(),
              "N. Recibo  Estado        Importe   Cliente  Vencimiento   Factura          Número de cuenta");
    EXPECT_EQ(FilaListaRemesa(r), "     1234  Pendiente      150,00         7   20-01-2025      1334      "
                                  "ES9121000418450200051332");
    ReciboRemesa largo = r;
    largo.NumeroRecibo = "1234567890";
    EXPECT_TRUE(FilaListaRemesa(largo).startsWith("1234567890  Pendiente")); // written whole, shifting the rest
}

TEST(MarcasRemesa, TheMarksFollowTheBankDataTheStateAndWhatTheUserLeft)
{
    auto r = [](const char* numero, const char* estado, const char* iban, const char* cuenta) {
        ReciboRemesa x;
        x.NumeroRecibo = numero;
        x.Estado = estado;
        x.IBAN = iban;
        x.Cuenta = cuenta;
        return x;
    };
    const ListaRecibosRemesa recibos{r("1", "Pendiente", "ES91", "0200051332"), r("2", "Pendiente", "ES91", ""),
                                r("3", "Pagado", "", ""), r("4", "Pagado", "", "0200051332")};
    std::vector<bool> inicial, trasEstado;
    for (const ReciboRemesa& x : recibos) {
        inicial.push_back(TieneDatosBancarios(x));
        trasEstado.push_back(MarcadoTrasCambioEstado(x, "Pendiente"));
    }
    EXPECT_EQ(inicial, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(trasEstado, (std::vector<bool>{true, false, false, false}));
    // The user unmarked receipt 1 and marked 3; receipt 4 is new to the list.
    const QHash<QString, bool> antes{{"1", false}, {"2", true}, {"3", true}};
    EXPECT_EQ(MarcasTrasRecarga(recibos, antes, TieneDatosBancarios), (std::vector<bool>{false, true, true, true}));
}

TEST(ImportesRemesa, EachReceiptIsCountedInTheCompanysCurrencyAndItsSmallestUnit)
{
    struct Caso { const char* nombre; double importe; int moneda, principal; qint64 unidades; };
    const Caso casos[] = {
        {"euros in a euro company", 12.34, 2, 2, 1234},
        {"pesetas in a peseta company", 1250, 1, 1, 1250},
        {"pesetas in a euro company: 2053 / 166,386 = 12,3388", 2053, 1, 2, 1234},
        {"euros in a peseta company: 12,34 × 166,386 = 2053,2", 12.34, 2, 1, 2053},
        {"a half cent goes up", 0.285, 2, 2, 29},
        {"a half peseta goes up", 100.5, 1, 1, 101},
    };
    for (const Caso& c : casos) {
        ReciboRemesa r;
        r.importe = c.importe;
        r.Moneda = c.moneda;
        EXPECT_EQ(ImporteEnUnidades(r, c.principal, 166.386), c.unidades) << c.nombre;
    }
    // No count of cents for an amount that is no figure.
    for (double noCifra : {qInf(), -qInf(), qQNaN(), 1e308, 1e9 + 1}) {
        ReciboRemesa r;
        r.importe = noCifra;
        EXPECT_FALSE(ImporteEnUnidades(r, 2, 166.386).has_value()) << noCifra;
        EXPECT_FALSE(ImporteEnUnidades(r, 1, 166.386).has_value()) << noCifra;
    }
    // Totals of the marked receipts alone, in 64 bits; one that is no
    // figure is counted apart and adds nothing.
    ReciboRemesa grande;
    grande.importe = 30000000; // 3.000.000.000 hundredths: past a 32-bit count
    ReciboRemesa infinito;
    infinito.importe = qInf();
    const TotalesRemesa t = TotalesMarcados({grande, grande, grande, infinito}, {true, false, true, true}, 2, 166.386);
    EXPECT_EQ(t.numero, 3);
    EXPECT_EQ(t.noCobrables, 1);
    EXPECT_EQ(t.unidades, 6000000000LL);
    EXPECT_EQ(TextoUnidades(t.unidades, 2), "60.000.000,00");
}

TEST_F(FicheroSepa, ThePrintedTableHoldsTheMarkedReceiptsAndTheirTotals)
{
    tresRecibos();
    const ListaRecibosRemesa r = pendientes();
    const std::vector<bool> marcas{true, false, true};
    const TotalesRemesa t = TotalesMarcados(r, marcas, 2, CambioMonedaSecundaria);
    const RejillaFlex g = RellenarRejillaListado(r, marcas, t, 2);
    ASSERT_EQ(g.Rows(), 4);
    ASSERT_EQ(g.Cols(), 7);
    QStringList filasTexto;
    for (int f = 0; f < g.Rows(); ++f) {
        QStringList c;
        for (int k = 0; k < g.Cols(); ++k)
            c << g.TextMatrix(f, k);
        filasTexto << c.join('|');
    }
    EXPECT_EQ(filasTexto, (QStringList{"N. recibo|Estado|Importe|Cliente|Vencimiento|Factura|Número de cuenta",
                                       "1|Pendiente|12,34|7|20-01-2025|101|21000418450200051332",
                                       "3|Pendiente|2.053|7|21-01-2025|103|21000418450200051332",
                                       "Total Recibos: 2||Total Importe: 24,68||||"}));
}

TEST(CuentasBancarias, AWholeIbanPassesItsCheckAndASpanishOneHasTwentyDigits)
{
    struct Caso { const char* iban; bool valido; };
    const Caso casos[] = {
        {"ES9121000418450200051332", true},  {"es91 2100 0418 4502 0005 1332", true},
        {"ES9221000418450200051332", false}, {"ES912100041845020005133", false},
        {"ES91210004184502000513AB", false}, {"GB82WEST12345698765432", true},
        {"ZZZZ21000418450200051332", false}, {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(IbanValido(c.iban), c.valido) << c.iban;
}

} // namespace
