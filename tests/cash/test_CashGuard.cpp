// Taking cash through a CashGuard machine, with a simulator of its control
// standing in for the vendor's one, and the driver of this platform.

#include "apoyo/DialogosGuion.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/MaquinasFalsas.h"
#include "cash/devices/ModCashGuard.h"
#include "platform/settings/Configuracion.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

using pruebas::SimuladorCashGuard;

// Drives the form frmCashGuard through its click handlers and the simulator's callbacks, and
// compares the exact text of the calls that reach the control, the global ImporteCashGuard and the
// dialogs raised. cargar() gives the simulator to the form and keeps a bare pointer, through which
// a test sets result codes, fires amounts or errors and reads the recorded calls. Answers to
// dialogs are queued before the action that raises them, and reiniciar() separates the steps of
// one test. The last test leaves the simulator out and uses the platform's own driver.
class CashGuard : public pruebas::ConDialogos {
protected:
    // The amount is a global and the settings are stored outside the form, so both are cleared
    // here: tests that save nothing expect the empty port and ids, as in
    // initCG(Type:RS232;Name:;,,Not performed).
    void SetUp() override
    {
        ConDialogos::SetUp();
        ImporteCashGuard = 0;
        BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("PuertoCashGuard"));
        BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("CRIdCashGuard"));
        BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("CashierIdCashGuard"));
    }
    void TearDown() override
    {
        ImporteCashGuard = 0;
        ConDialogos::TearDown();
    }
    // A host on the simulator; sim points at it.
    std::unique_ptr<frmCashGuard> cargar()
    {
        auto s = std::make_unique<SimuladorCashGuard>();
        // Taken before the move, because s is null afterwards. The form owns the simulator, so sim
        // is used only while that form lives, and another cargar() points it at the new one.
        sim = s.get();
        return std::make_unique<frmCashGuard>(std::move(s));
    }
    SimuladorCashGuard* sim = nullptr;
};

TEST_F(CashGuard, InicioConLosAjustes)
{
    struct Caso {
        const char* nombre;
        const char *puerto, *caja, *cajero;
        QStringList llamadas;
    };
    const Caso casos[] = {
        {"con_ajustes", "COM3", "7", "ana",
         {"initCG(Type:RS232;Name:COM3;,,Not performed)", "loginCG(7,ana,Not performed)"}},
        {"sin_ajustes", nullptr, nullptr, nullptr,
         {"initCG(Type:RS232;Name:;,,Not performed)", "loginCG(,,Not performed)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A null port stands for all three settings being absent; the else branch is needed
        // because the case before has just stored them.
        if (c.puerto) {
            GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("PuertoCashGuard"), c.puerto);
            GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("CRIdCashGuard"), c.caja);
            GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("CashierIdCashGuard"), c.cajero);
        } else {
            BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("PuertoCashGuard"));
            BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("CRIdCashGuard"));
            BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("CashierIdCashGuard"));
        }
        auto f = cargar();
        EXPECT_TRUE(f->cmdIniciarOcx_Click());
        EXPECT_EQ(sim->llamadas, c.llamadas);
        EXPECT_TRUE(dialogos().textos().isEmpty());
    }
}

TEST_F(CashGuard, FallosDeInicioYAccesoSeAvisan)
{
    auto f = cargar();
    sim->codigoInicio = 3;
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(f->cmdIniciarOcx_Click());
    // No log-in on a machine that did not start.
    EXPECT_EQ(sim->llamadas.size(), 1);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("Error occured. 3: No se ha podido iniciar")));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Error"));
    EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Critico);
    // Forgets the first dialog, so that the size of 1 and index 0 below refer to the log-in error
    // alone.
    dialogos().reiniciar();

    sim->codigoInicio = 0;
    sim->codigoAcceso = 4;
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(f->cmdIniciarOcx_Click());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("Error occured. 4: No se ha podido identificar")));
}

TEST_F(CashGuard, CobroYPagoDesdeLaMaquina)
{
    struct Caso {
        const char* nombre;
        const char *deuda, *numero, *mensaje;
        QString llamada;
    };
    // The debt is text in whole cents: 50000 is 500,00, beyond the 32767 cents (327,67) that a
    // signed 16-bit integer can hold. A payment out is a negative debt.
    const Caso casos[] = {
        {"ticket_exacto", "1250", "150000123", "", "amountDueCG(1250,150000123,0,) con importe 0"},
        {"pago_de_gasto", "-2000", "Gasto", "Cambio de caja", "amountDueCG(-2000,Gasto,0,Cambio de caja) con importe 0"},
        {"por_encima_de_327_67", "50000", "150000124", "", "amountDueCG(50000,150000124,0,) con importe 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto f = cargar();
        // The amount of the charge before must not pass for this one's.
        sim->alImporte(777);
        ASSERT_EQ(ImporteCashGuard, 777);
        f->TxtDeuda = QLatin1String(c.deuda);
        f->txtNumFactura = QLatin1String(c.numero);
        f->txtMensaje = QString::fromUtf8(c.mensaje);
        EXPECT_TRUE(f->cmdPagar_Click());
        // The recorded call ends in "con importe 0" although 777 was there before, so the amount
        // has to be cleared before the control is called, not after.
        EXPECT_EQ(sim->llamadas, QStringList{c.llamada});
        EXPECT_EQ(f->txtMensaje, QString());
        EXPECT_EQ(f->txtDineroCajon, QStringLiteral("0"));
    }
}

TEST_F(CashGuard, ImportesDeLaMaquina)
{
    auto f = cargar();
    // The second amount replaces the first: 500 and then 1250 leave 1250, not 1750.
    sim->alImporte(500);
    sim->alImporte(1250);
    EXPECT_EQ(ImporteCashGuard, 1250);
    EXPECT_EQ(f->txtDineroCajon, QStringLiteral("1250"));
}

TEST_F(CashGuard, ErroresDeLaMaquinaReinicianSinBucle)
{
    auto f = cargar();
    dialogos().responder(Respuesta::Aceptar);
    sim->alError(5, QStringLiteral("Atasco"));
    EXPECT_EQ(sim->llamadas, QStringList{QStringLiteral("resetCG(Not performed)")});
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("error: 5\nAtasco")});
    dialogos().reiniciar();
    sim->llamadas.clear();

    dialogos().responder(Respuesta::Aceptar);
    // The second error in a row, with code 0, is answered by a fresh start and log-in instead of
    // resetCG.
    sim->alError(0, QStringLiteral("Sesión perdida"));
    EXPECT_EQ(sim->llamadas, (QStringList{QStringLiteral("initCG(Type:RS232;Name:;,,Not performed)"),
                                          QStringLiteral("loginCG(,,Not performed)")}));
    dialogos().reiniciar();
    sim->llamadas.clear();

    // A third error in a row is reported, not answered with another restart.
    dialogos().responder(Respuesta::Aceptar);
    // Two answers are queued because the third error raises two dialogs.
    dialogos().responder(Respuesta::Aceptar);
    sim->alError(5, QStringLiteral("Atasco"));
    EXPECT_TRUE(sim->llamadas.isEmpty());
    EXPECT_EQ(dialogos().textos().size(), 2);
    dialogos().reiniciar();

    // A good charge starts the count again.
    f->TxtDeuda = QStringLiteral("100");
    EXPECT_TRUE(f->cmdPagar_Click());
    sim->llamadas.clear();
    dialogos().responder(Respuesta::Aceptar);
    sim->alError(5, QStringLiteral("Atasco"));
    EXPECT_EQ(sim->llamadas, QStringList{QStringLiteral("resetCG(Not performed)")});
}

TEST_F(CashGuard, EnEstaPlataformaLaMaquinaNoEsta)
{
    frmCashGuard f;
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(f.cmdIniciarOcx_Click());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(TextoCashGuardAusente));
    dialogos().reiniciar();
    ImporteCashGuard = 300;
    f.TxtDeuda = QStringLiteral("1250");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(f.cmdPagar_Click());
    // A charge that fails also clears the amount, so the 300 left from before cannot be read as
    // money taken.
    EXPECT_EQ(ImporteCashGuard, 0);
}

} // namespace
