// What the closing window warns of before a Z, worked out without a window:
// the parked tickets among the list's rows (a ticket split in payments
// counts once, with all its rows) and the counted cash against the drawer
// total, to the cent.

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
    f.importe = importe;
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

TEST_F(AvisosCierre, ParkedTicketsAreCountedOnceWithAllTheirRows)
{
    ResultadoCierreCaja r;
    // Ticket 5 parked, split in two payments (10 + 5,50); ticket 6 paid;
    // ticket 8 parked; a receipt that says nothing of parking.
    r.filas = {fila(5, 10, true), fila(5, 5.5, true), fila(6, 30, false), fila(8, 4.25, true),
               fila(9, 100, false, ClaseFilaCierre::ReciboCliente)};
    const TicketsAplazadosCierre a = TicketsAplazadosDe(r);
    EXPECT_EQ(a.cuantos, 2);
    EXPECT_DOUBLE_EQ(a.importe, 19.75);
    EXPECT_EQ(AvisoTicketsAplazados(a),
              QStringLiteral("Hay 2 tickets aplazados por 19,75: están sin cobrar y se cuentan como dinero de la caja. "
                             "Cóbrelos o elimínelos antes de hacer el cierre Z."));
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
