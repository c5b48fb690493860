// The closing history: each closing's figures recomputed from the tickets
// it stamped, the base and VAT of each rate worked out of the rate's sales,
// the rows and totals of the listing, the first and last ticket of a day,
// and the window (search, hand-over of a closing, spreadsheet read back).
//
// Euros with two decimals; rates 0, 21, 10, 4, 5. Tickets:
//  1  till 1, 15-03, cash 2 × 12,10 at 21 % = 24,20 (base 20,00), closing 7
//  2  till 1, 15-03, 12,10 at 21 % + 11,00 at 10 % = 23,10: 10 cash, 13,10 card; TicketBAI 500; closing 7
//  3  till 1, 15-03, card 11,00 at 10 % (base 10,00), closing 7
//  4  till 2, 16-03, cash 5,50 at 10 % (base 5,00), closing 8
// Closing 7: till 1, 15-03, cash range 1-2, card range 2-3, starting cash 100.
// Closing 8: till 2, 16-03, cash range 3-4 (ticket 3 lies in it but closing 7 took it), no card range.

#include "cash/CierreCaja.h"
#include "cash/HistoricoCierres.h"
#include "cash/ventanas/frmHistoricos.h"

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/LeerZip.h"
#include "core/ModGlobales.h"
#include "printing/modImportes.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "schema/Pasos.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>

using namespace brv;

namespace {

class Historicos : public pruebas::ConEmpresa {
protected:
    AjustesImportes aj;

    void SetUp() override
    {
        ConEmpresa::SetUp();
        ASSERT_TRUE(comprueba_campos4()); // shifts and the closing history
        ASSERT_TRUE(CamposNumeroTBAI());
        FijarReloj(QDateTime(QDate(2024, 3, 16), QTime(21, 0)));
        aj.MonedaPrincipal = 2;
        aj.NumDecimalesEuros = 2;
        aj.TiposIVA = {0, 21, 10, 4, 5};
        empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 1}, {"Nombre", "Mostrador"}});
        empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 2}, {"Nombre", "Cabina"}});
        ticket(1, 1, 15, 7, {{"Forma de Pago", "Efectivo"}}, {{2, 12.10, 21}});
        ticket(2, 1, 15, 7,
               {{"Forma de Pago", "Mixta"}, {"FormaPago1", "Efectivo"}, {"Entrega1", 10}, {"FormaPago2", "Tarjeta"},
                {"Entrega2", 13.1}, {"NumFacturaTBAI", 500}},
               {{1, 12.10, 21}, {1, 11.00, 10}});
        ticket(3, 1, 15, 7, {{"Forma de Pago", "Tarjeta"}}, {{1, 11.00, 10}});
        ticket(4, 2, 16, 8, {{"Forma de Pago", "Efectivo"}}, {{1, 5.50, 10}});
        cierre(7, 1, 15, 100, "1", "2", "2", "3");
        cierre(8, 2, 16, 0, "3", "4", "", "");
    }
    void TearDown() override
    {
        FijarReloj(QDateTime());
        ResultadoSeleccion = -1;
        ConEmpresa::TearDown();
    }

    struct Linea {
        double cantidad, precio, iva;
    };
    // A ticket taken by closing `cierre`.
    void ticket(int numero, int caja, int dia, int cierre, QVariantMap cabecera, const std::vector<Linea>& lineas)
    {
        cabecera.insert("Numero", numero);
        cabecera.insert("Caja", caja);
        cabecera.insert("Historico", cierre);
        cabecera.insert("Fecha", QDateTime(QDate(2024, 3, dia), QTime()));
        cabecera.insert("Moneda", 2);
        cabecera.insert("Facturado", -1);
        cabecera.insert("Documento", QStringLiteral("Cierre caja %1-03-2024").arg(dia, 2, 10, QLatin1Char('0')));
        empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), cabecera);
        int n = 0;
        for (const Linea& l : lineas)
            empresa->insertar(QStringLiteral("Lineas Tickets de Venta"),
                              {{"Numero", numero}, {"Linea", ++n}, {"Cantidad", l.cantidad}, {"Precio", l.precio},
                               {"IVA", l.iva}});
    }
    void cierre(int numero, int caja, int dia, double saldo, const char* ie, const char* fe, const char* it,
                const char* ft)
    {
        empresa->insertar(QStringLiteral("Histórico Cierres Caja"),
                          {{"Numero", numero}, {"Caja", caja}, {"Fecha", QDateTime(QDate(2024, 3, dia), QTime())},
                           {"Saldo Inicial Caja", saldo}, {"Ticket Inicial Efectivo", ie},
                           {"Ticket Final Efectivo", fe}, {"Ticket Inicial Tarjeta", it},
                           {"Ticket Final Tarjeta", ft}});
    }
    ListadoHistoricos listar(std::optional<qint32> caja, int desde = 15, int hasta = 16)
    {
        return CalcularHistoricos(empresa->bd(), {QDate(2024, 3, desde), QDate(2024, 3, hasta), caja}, aj);
    }
};

void ExpectCentimos(double real, double esperado, const char* que)
{
    EXPECT_EQ(std::llround(real * 100), std::llround(esperado * 100)) << que << ": " << real;
}

TEST_F(Historicos, FiguresRecomputedFromTheClosingsTicketsAndTill)
{
    const ListadoHistoricos l = listar(std::nullopt);
    ASSERT_EQ(l.filas.size(), 2u);
    const FilaHistorico& a = l.filas[0];
    EXPECT_EQ(a.numero, 7);
    EXPECT_EQ(a.nombreCaja, QStringLiteral("1 - Mostrador"));
    ExpectCentimos(a.efectivo, 24.20 + 10, "efectivo 7");
    ExpectCentimos(a.tarjeta, 13.10 + 11.00, "tarjeta 7");
    ExpectCentimos(a.total(), 58.30, "total 7");
    ExpectCentimos(a.base[1], 30.00, "base 21");
    ExpectCentimos(a.iva[1], 6.30, "iva 21");
    ExpectCentimos(a.base[2], 20.00, "base 10");
    ExpectCentimos(a.iva[2], 2.00, "iva 10");
    // The first and last ticket of the day: TicketBAI numbers when the day has them.
    EXPECT_EQ(a.ticketInicial, QStringLiteral("500"));
    EXPECT_EQ(a.ticketFinal, QStringLiteral("500"));

    const FilaHistorico& b = l.filas[1];
    EXPECT_EQ(b.numero, 8);
    ExpectCentimos(b.efectivo, 5.50, "efectivo 8: ticket 3 lies in its range and was taken by closing 7");
    ExpectCentimos(b.tarjeta, 0, "tarjeta 8");
    EXPECT_EQ(b.ticketInicial, QStringLiteral("4"));

    ExpectCentimos(l.efectivo, 39.70, "total efectivo");
    ExpectCentimos(l.tarjeta, 24.10, "total tarjeta");
    ExpectCentimos(l.base[2], 25.00, "total base 10");
    ExpectCentimos(l.iva[2], 2.50, "total iva 10");
    EXPECT_EQ(l.tipoUsado, (std::array<bool, 5>{false, true, true, false, false}));
}

// A row's base and VAT at a rate add up to the rate's sales, and the totals
// row is the sum of the rows as shown. Closing 9 (till 1, 17-03) took three
// card tickets of 1,00 at 21 %: each ticket's base is 0,83 and its VAT
// 0,17, so their bases (2,49) with 21 % of them (0,52) would show 3,01 for
// 3,00 of sales. Worked out of the sales: VAT 3,00 − 3,00 / 1,21 = 0,5207 →
// 0,52, base 3,00 − 0,52 = 2,48. With closing 7 (21 %: 36,30 of sales, VAT
// 6,30, base 30,00; 10 %: 22,00, VAT 2,00, base 20,00) the totals are
// bases 32,48 and 20,00, VAT 6,82 and 2,00, for 61,30 of cash and card.
TEST_F(Historicos, EachRowsBaseAndVatAddUpToItsSalesAndTheTotalsToTheRows)
{
    for (int n : {5, 6, 7})
        ticket(n + 10, 1, 17, 9, {{"Forma de Pago", "Tarjeta"}}, {{1, 1.00, 21}});
    cierre(9, 1, 17, 0, "", "", "15", "17");
    const ListadoHistoricos l = listar(1, 15, 17);
    ASSERT_EQ(l.filas.size(), 2u);
    const FilaHistorico& nueve = l.filas[1];
    ExpectCentimos(nueve.tarjeta, 3.00, "tarjeta 9");
    ExpectCentimos(nueve.base[1], 2.48, "base 21 de 9");
    ExpectCentimos(nueve.iva[1], 0.52, "IVA 21 de 9");
    for (const FilaHistorico& f : l.filas) {
        SCOPED_TRACE(f.numero);
        double ventas = 0;
        for (size_t k = 0; k < 5; ++k)
            ventas += f.base[k] + f.iva[k];
        ExpectCentimos(ventas, f.total(), "base + IVA de la fila");
    }
    const double bases[5] = {0, 32.48, 20.00, 0, 0}, ivas[5] = {0, 6.82, 2.00, 0, 0};
    for (size_t k = 0; k < 5; ++k) {
        ExpectCentimos(l.base[k], bases[k], "total base");
        ExpectCentimos(l.iva[k], ivas[k], "total IVA");
    }
    const QList<QStringList> t = TextosHistoricos(l, aj);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[3].mid(4, 8), QStringList({"34,20", "27,10", " ", "61,30", "0,00", "0,00", "32,48", "6,82"}));
}

// The history works all its closings out at once; each row must hold the
// figures of its own closing's list, shown again alone: its tickets and the
// receipts it stamped, of its own till. Receipts, paid: 1 (till 1, closing
// 7, card 20,00), 2 (till 1, closing 7, cash 5,00, which is no ticket cash),
// 3 (till 2 but stamped 7: not closing 7's), 4 (till 2, closing 8, card
// 4,00) and 5 (till 1, closing 9, card 6,00). Closing 9 (till 1, 17-03) took
// no ticket: its list is empty, so it shows no receipt either.
TEST_F(Historicos, EachRowHoldsTheFiguresOfItsOwnClosingsList)
{
    const struct {
        int numero, caja, cierre;
        const char* forma;
        double importe;
    } recibos[] = {{1, 1, 7, "Tarjeta", 20}, {2, 1, 7, "Efectivo", 5}, {3, 2, 7, "Tarjeta", 9},
                   {4, 2, 8, "Tarjeta", 4},  {5, 1, 9, "Tarjeta", 6}};
    for (const auto& r : recibos)
        empresa->insertar(QStringLiteral("Recibos de Clientes"),
                          {{"Numero Recibo", r.numero}, {"Caja", r.caja}, {"Historico", r.cierre},
                           {"Estado", "Pagado"}, {"Forma de Cobro", r.forma}, {"Importe", r.importe}, {"Moneda", 2},
                           {"Vencimiento", QDateTime(QDate(2024, 3, 15), QTime())}});
    cierre(9, 1, 17, 0, "", "", "", "");
    const ListadoHistoricos l = listar(std::nullopt, 15, 17);
    ASSERT_EQ(l.filas.size(), 3u);
    const struct {
        qint32 numero;
        double efectivo, tarjeta;
    } esperado[] = {{7, 34.20, 24.10 + 20}, {8, 5.50, 4.00}, {9, 0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        const FilaHistorico& f = l.filas[i];
        SCOPED_TRACE(f.numero);
        EXPECT_EQ(f.numero, esperado[i].numero);
        ExpectCentimos(f.efectivo, esperado[i].efectivo, "efectivo");
        ExpectCentimos(f.tarjeta, esperado[i].tarjeta, "tarjeta");
        EntradaCierreCaja e;
        e.ResultadoSeleccion = f.numero;
        const ResultadoCierreCaja solo = calcula_cierre_caja(empresa->bd(), e, aj);
        EXPECT_EQ(f.efectivo, solo.cifras.SumaTicketsEfectivo);
        EXPECT_EQ(f.tarjeta, solo.cifras.SumaTicketsTarjeta);
        for (size_t k = 0; k < 5; ++k)
            ExpectCentimos(f.base[k] + f.iva[k], solo.cifras.VentasTipo[k], "ventas del tipo");
    }
    ExpectCentimos(l.tarjeta, 48.10, "total tarjeta");
}

TEST_F(Historicos, TheFilterChoosesTheClosings)
{
    struct Caso {
        const char* nombre;
        std::optional<qint32> caja;
        int desde, hasta;
        std::vector<qint32> cierres;
    };
    const Caso casos[] = {{"todas", std::nullopt, 15, 16, {7, 8}},
                          {"una caja", 1, 15, 16, {7}},
                          {"un dia", std::nullopt, 16, 16, {8}},
                          {"ninguno", std::nullopt, 17, 20, {}}};
    for (const Caso& c : casos) {
        std::vector<qint32> n;
        for (const FilaHistorico& f : listar(c.caja, c.desde, c.hasta).filas)
            n.push_back(f.numero);
        EXPECT_EQ(n, c.cierres) << c.nombre;
    }
}

TEST_F(Historicos, FirstAndLastTicketOfADay)
{
    EXPECT_EQ(DimePrimerTicket(empresa->bd(), QDate(2024, 3, 15), true), QStringLiteral("1"));
    EXPECT_EQ(DimePrimerTicket(empresa->bd(), QDate(2024, 3, 15), false), QStringLiteral("3"));
    EXPECT_EQ(DimePrimerTicketTBAI(empresa->bd(), QDate(2024, 3, 16), true), QString());
    EXPECT_EQ(DimePrimerTicket(empresa->bd(), QDate(2024, 3, 17), true), QString());
}

TEST_F(Historicos, RowsTotalsAndTheGrid)
{
    const QList<QStringList> t = TextosHistoricos(listar(std::nullopt), aj);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].mid(0, 8), QStringList({"0007", "15-03-2024", "1", "1 - Mostrador", "34,20", "24,10", "100,00",
                                           "58,30"}));
    EXPECT_EQ(t[2][0], QStringLiteral("Totales"));
    EXPECT_EQ(t[3].mid(0, 8), QStringList({"totales", " ", " ", " ", "39,70", "24,10", " ", "63,80"}));
    EXPECT_EQ(t[3][12], QStringLiteral("25,00")); // Base 10 of the totals
    const QList<QStringList> g = RejillaHistoricos(t, aj);
    EXPECT_EQ(g.size(), 2 * 4 + 8);
    EXPECT_EQ(g[2].mid(0, 9), QStringList({"Num", "Fecha", "Caja", "T. Efectivo", "T. Tarjeta", "Saldo Caja", "Total",
                                           "Base 0", "IVA 0"}));
    EXPECT_EQ(g[3].mid(0, 4), QStringList({"0007", "15-03-2024", "1 - Mostrador", "34,20"}));
    EXPECT_EQ(ColumnasHistoricos(aj).mid(8, 4), QStringList({"Base 0", "IVA 0", "Base 21", "IVA 21"}));
}

// ---- The window ----

// The window reads the open company's figures.
class VentanaHistoricos : public Historicos {
protected:
    void SetUp() override
    {
        Historicos::SetUp();
        antes_ = AjustesImportesEmpresa();
        usar(aj);
    }
    void TearDown() override
    {
        usar(antes_);
        Historicos::TearDown();
    }
    static void usar(const AjustesImportes& a)
    {
        MonedaPrincipal = a.MonedaPrincipal;
        NumDecimalesEuros = a.NumDecimalesEuros;
        TiposIVA = a.TiposIVA;
    }
    AjustesImportes antes_;

    std::unique_ptr<frmHistoricos> abrir()
    {
        auto v = std::make_unique<frmHistoricos>();
        v->caja = QStringLiteral("1");
        v->show();
        v->txtFechaInicio->setDate(QDate(2024, 3, 15));
        return v;
    }
};

TEST_F(VentanaHistoricos, SearchShowsTheTillsClosingsAndHidesUnusedRates)
{
    auto v = abrir();
    EXPECT_EQ(v->txtCaja->text(), QStringLiteral("1"));
    EXPECT_FALSE(v->cmdExcell->isEnabled());
    v->cmdMostrar->click();
    ASSERT_EQ(v->modelo().rowCount(), 3); // closing 7 and the two totals rows
    EXPECT_EQ(v->modelo().data(v->modelo().index(0, 0)).toString(), QStringLiteral("0007"));
    EXPECT_TRUE(v->cmdExcell->isEnabled());
    EXPECT_TRUE(v->btnImprimir->isEnabled());
    EXPECT_TRUE(v->lvListados->isColumnHidden(8)) << "Base 0";
    EXPECT_FALSE(v->lvListados->isColumnHidden(10)) << "Base 21";
    // A second search shows the closing and the two totals rows once each:
    // the separator "Totales" and the totals "totales".
    v->cmdMostrar->click();
    ASSERT_EQ(v->modelo().rowCount(), 3);
    EXPECT_EQ(v->modelo().data(v->modelo().index(1, 0)).toString(), QStringLiteral("Totales"));
    EXPECT_EQ(v->modelo().data(v->modelo().index(2, 0)).toString(), QStringLiteral("totales"));

    v->optCajas[1]->setChecked(true);
    v->txtFechaInicio->setDate(QDate(2024, 3, 20));
    v->txtFechaFin->setDate(QDate(2024, 3, 21));
    v->cmdMostrar->click();
    EXPECT_EQ(v->modelo().rowCount(), 0);
    EXPECT_FALSE(v->cmdExcell->isEnabled());
    EXPECT_FALSE(v->btnImprimir->isEnabled());
}

TEST_F(VentanaHistoricos, DoubleClickHandsBackAClosingButNotATotalsRow)
{
    auto v = abrir();
    v->cmdMostrar->click();
    v->on_lvListados_doubleClicked(v->modelo().index(2, 0));
    EXPECT_EQ(ResultadoSeleccion, -1);
    EXPECT_TRUE(v->isVisible());
    v->on_lvListados_doubleClicked(v->modelo().index(0, 0));
    EXPECT_EQ(ResultadoSeleccion, 7);
    EXPECT_EQ(v->result(), QDialog::Accepted);
}

TEST_F(VentanaHistoricos, ExportWritesTheSpreadsheetInTheDataFolder)
{
    auto v = abrir();
    QString abierto;
    v->abrirFichero = [&abierto](const QString& ruta) { abierto = ruta; };
    v->cmdMostrar->click();
    dialogos().responder(Respuesta::Aceptar);
    v->cmdExcell->click();
    const QString ruta = empresa->ruta(QStringLiteral("Históricos de Cierres de Caja.xlsx"));
    EXPECT_EQ(abierto, ruta);
    // The user is told where the file is, whatever opens it.
    EXPECT_EQ(dialogos().textos(), QStringList{"Se ha guardado el listado en el archivo:\n" + ruta});
    const QByteArray textos = pruebas::leerDeZip(ruta, "xl/sharedStrings.xml");
    for (const char* t : {"HISTÓRICO DE CIERRES DE CAJA", "T. Efectivo", "0007", "1 - Mostrador", "totales"})
        EXPECT_TRUE(textos.contains(t)) << t;
    const QByteArray hoja = pruebas::leerDeZip(ruta, "xl/worksheets/sheet1.xml");
    // The closing's date went in as a date: 15-03-2024 is day 45366; its
    // cash, shown 34,20, as a number the sheet can add up.
    EXPECT_TRUE(hoja.contains("<v>45366</v>")) << hoja.constData();
    EXPECT_FALSE(textos.contains("34,20"));
    EXPECT_TRUE(hoja.contains("<v>34.2</v>")) << hoja.constData();
}

TEST_F(VentanaHistoricos, APrinterThatCannotPrintGivesWayToAPdfAndTheProgramsPrinterStays)
{
    struct Caso {
        const char* nombre;
        QStringList instaladas;
        QString elegida; // chosen in the window's list; "" none
        QString sinImpresora;
    } casos[] = {
        {"NoPrinterAtAll", {}, "",
         "No se puede imprimir en la impresora predeterminada: no hay ninguna impresora instalada en este equipo."},
        // A printer chosen here serves this print only, and it is not there.
        {"ChosenPrinterNotThere", {"Oficina"}, "Impresora de la sala",
         "No se puede imprimir en la impresora «Impresora de la sala»: no está instalada en este equipo."},
    };
    const QString ruta = RutaEnDatos(QStringLiteral("Impresiones/HISTÓRICO DE CIERRES DE CAJA.pdf"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FijarConsultaImpresoras([l = c.instaladas] { return l; });
        FijarImpresoraPrograma(SuperficieImpresion::EnImpresora());
        auto v = abrir();
        v->cmdMostrar->click();
        if (!c.elegida.isEmpty()) {
            v->comImpresora->addItem(c.elegida);
            v->on_comImpresora_activated(v->comImpresora->count() - 1);
        }
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        v->btnImprimir->click();
        EXPECT_EQ(dialogos().textos(), QStringList{c.sinImpresora + "\nSe ha guardado la impresión en el archivo:\n"
                                                   + QDir::toNativeSeparators(ruta)});
        QProcess lector;
        lector.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        ASSERT_TRUE(lector.waitForFinished(30000));
        const QString texto = QString::fromUtf8(lector.readAllStandardOutput()).simplified();
        // Closing 7 of till 1 (Mostrador), its 24,20 + 23,10 + 11,00 = 58,30 of sales.
        for (const char* t : {"HISTÓRICO DE CIERRES DE CAJA", "CORRESPONDIENTE ENTRE LAS FECHAS", "0007", "58,30"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        EXPECT_EQ(ImpresoraPrograma().nombre(), QString());
        QFile::remove(ruta);
    }
    FijarConsultaImpresoras({});
}

} // namespace
