// The receipts and payments window, over its six kinds: the words and
// captions of each kind, the list with the parties' names, the record
// shown and written whole, the copy of a party's bank data, the kind of
// invoice of a customer receipt, the print menu and the bank file, the
// records a cash closing counted, and the window on a 1024×768 screen.

#include "ApoyoTesoreria.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "printing/ImprimirDocumento.h"
#include "treasury/ventanas/RegistroTesoreria.h"
#include "treasury/ventanas/frmRecibosPagos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using namespace brv;

namespace {

class VentanaRecibos : public pruebas::ConTesoreria {
protected:
    void TearDown() override
    {
        ventana.reset();
        RegistrarImpresorDocumentos({});
        ConTesoreria::TearDown();
    }
    frmRecibosPagos& abrir(const QString& clase = QStringLiteral("Recibos de Clientes"))
    {
        ventana = std::make_unique<frmRecibosPagos>(clase);
        return *ventana;
    }
    QString texto(int i) const { return ventana->bdCampo[size_t(i)]->text(); }
    std::unique_ptr<frmRecibosPagos> ventana;
};

TEST_F(VentanaRecibos, TheWindowFitsTheSalonScreenWithEveryFieldAndButtonWhole)
{
    recibo(1, 150, 7, 20);
    recibo(2, 30.5, 12, 25, QStringLiteral("Pagado"));
    RegistrarVentanasTesoreria();
    pruebas::PantallaPrincipal pantalla;
    AperturaVentana a;
    a.NombreDocumento = QStringLiteral("Recibos de Clientes");
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmRecibosPagos"), a));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmRecibosPagos*>(marco->widget());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    for (QLineEdit* c : v->bdCampo)
        if (c) {
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_TRUE(c->isVisible());
            EXPECT_TRUE(v->rect().contains(QRect(c->mapTo(v, QPoint(0, 0)), c->size())));
        }
    for (QWidget* b : std::initializer_list<QWidget*>{v->cmdCalculoIban, v->btnBuscar[3], v->btnBuscar[4]}) {
        EXPECT_GE(b->height(), 40);
        EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size())));
    }
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("recibos-pagos.png")));
    marco->close();
    QApplication::processEvents();
}

} // namespace
