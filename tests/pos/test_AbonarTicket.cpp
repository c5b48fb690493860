// The quantity a refund leaves on a line: the sign turned, at the
// ticket-quantity decimals, the value taken as the ticket shows it.

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "pos/AbonarTicket.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

struct CasoAbono {
    const char* nombre;
    int decimales;
    const char* cantidad;
    const char* esperada;
};
void PrintTo(const CasoAbono& c, std::ostream* os) { *os << c.nombre; }

class CantidadAbonadaCasos : public ::testing::TestWithParam<CasoAbono> {
protected:
    void SetUp() override { guardado_ = AjustesFormato(); }
    void TearDown() override { AjustesFormato() = guardado_; }

private:
    std::remove_reference_t<decltype(AjustesFormato())> guardado_;
};

TEST_P(CantidadAbonadaCasos, TurnsTheSign)
{
    const CasoAbono& c = GetParam();
    NumDecimalesCantidadTicket = c.decimales;
    EXPECT_EQ(CantidadAbonada(QString::fromUtf8(c.cantidad)), QString::fromUtf8(c.esperada));
}

INSTANTIATE_TEST_SUITE_P(
    Refund, CantidadAbonadaCasos,
    ::testing::Values(CasoAbono{"PositiveBecomesNegative", 2, "2", "-2,00"},
                      CasoAbono{"NegativeBecomesPositive", 2, "-1", "1,00"},
                      // Shown without decimals 1,5 reads 2 (halves away from zero): -2.
                      CasoAbono{"TakenAsShownWithoutDecimals", 0, "1,5", "-2"},
                      CasoAbono{"FractionKeptWithDecimals", 2, "1,5", "-1,50"},
                      CasoAbono{"ZeroStaysZero", 2, "0", "0,00"},
                      CasoAbono{"EmptyCellCountsAsZero", 2, "", "0,00"}),
    [](const ::testing::TestParamInfo<CasoAbono>& i) { return std::string(i.param.nombre); });

} // namespace
