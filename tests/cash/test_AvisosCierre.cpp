// What the closing window warns of before a Z, worked out without a window:
// the parked tickets among the list's rows (each one row, with what it asks
// for and has not been paid) and the counted cash against the drawer total,
// to the cent.

#include "cash/AvisosCierre.h"

#include "core/ModGlobales.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

FilaCierreCaja fila(qint32 numero, double importe, bool aplazado, ClaseFilaCierre clase = ClaseFilaCierre::Ticket)
{
    FilaCierreCaja f;
    f.clase = clase;
    f.numero = numero;
    // A parked row carries no money: what it asks for is apart.
    f.importe = aplazado ? 0 : importe;
    f.sinCobrar = aplazado ? importe : 0;
    f.aplazado = aplazado;
    return f;
}

class AvisosCierre : public ::testing::Test {
protected:
    void SetUp() override
    {
        moneda_ = MonedaPrincipal;
        decimales_ = NumDecimalesEuros;
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
    }
    void TearDown() override
    {
        MonedaPrincipal = moneda_;
        NumDecimalesEuros = decimales_;
    }

private:
    int moneda_ = 0, decimales_ = 0;
};

TEST_F(AvisosCierre, ParkedTicketsAreToldWithWhatTheyAskForAndThatTheyStayPending)
{
    ResultadoCierreCaja r;
    // Ticket 5 parked asking 15,50; ticket 6 paid; ticket 8 parked asking
    // 4,25; a receipt that says nothing of parking.
    r.filas = {fila(5, 15.5, true), fila(6, 30, false), fila(8, 4.25, true),
               fila(9, 100, false, ClaseFilaCierre::ReciboCliente)};
    const TicketsAplazadosCierre a = TicketsAplazadosDe(r);
    EXPECT_EQ(a.cuantos, 2);
    EXPECT_DOUBLE_EQ(a.importe, 19.75);
    EXPECT_EQ(AvisoTicketsAplazados(a),
              QStringLiteral("Hay 2 tickets aplazados por 19,75: están sin cobrar y no cuentan en este cierre. "
                             "Quedan pendientes y contarán en el cierre en que se cobren."));
    r.filas = {fila(8, 4.25, true)};
    EXPECT_EQ(AvisoTicketsAplazados(TicketsAplazadosDe(r)),
              QStringLiteral("Hay 1 ticket aplazado por 4,25: está sin cobrar y no cuenta en este cierre. "
                             "Queda pendiente y contará en el cierre en que se cobre."));
    EXPECT_EQ(AvisoTicketsAplazados(TicketsAplazadosDe(ResultadoCierreCaja{})), QString());
}

TEST_F(AvisosCierre, TheDifferenceIsCountedMinusTheDrawerTotalOnceACountIsTyped)
{
    const QString sinContar = QStringLiteral("Introduzca importe caja");
    struct Caso {
        const char* nombre;
        ModoCierreCaja modo;
        bool totales;
        const char* contado;
        const char* texto;
    } casos[] = {
        {"NothingTyped", ModoCierreCaja::Pendientes, true, "", ""},
        {"ThePrompt", ModoCierreCaja::Pendientes, true, "Introduzca importe caja", ""},
        {"NotANumber", ModoCierreCaja::Pendientes, true, "abc", ""},
        {"APastClosing", ModoCierreCaja::Historico, true, "139,75", ""},
        {"NoDrawerTotal", ModoCierreCaja::Pendientes, false, "139,75", ""},
        {"Matches", ModoCierreCaja::Pendientes, true, "139,75", "Diferencia: 0,00 (cuadra)"},
        {"MatchesWithAThirdDecimalZero", ModoCierreCaja::Pendientes, true, "139,750", "Diferencia: 0,00 (cuadra)"},
        {"Over", ModoCierreCaja::Pendientes, true, "150", "Diferencia: +10,25 (sobra)"},
        {"Short", ModoCierreCaja::Pendientes, true, "124,75", "Diferencia: -15,00 (falta)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ResultadoCierreCaja r;
        r.modo = c.modo;
        r.totalesFinales = c.totales;
        r.cifras.Total = 139.75; // 19,75 cash tickets + 20,00 receipts + 100,00 starting cash
        EXPECT_EQ(TextoDiferenciaCaja(DiferenciaCaja(r, QString::fromUtf8(c.contado), sinContar)),
                  QString::fromUtf8(c.texto));
    }
}

} // namespace
