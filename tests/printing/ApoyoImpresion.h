#pragma once
// Printing tests: the printer settings start empty for every test, and a
// raw output kept in memory stands in for a printer queue.

#include "apoyo/DialogosGuion.h"
#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "platform/devices/Salida.h"
#include "platform/settings/Configuracion.h"
#include "printing/CanalTicket.h"
#include "printing/ControlImpresora.h"

#include <functional>
#include <memory>

namespace pruebas {

// Bytes written while open; what was sent is kept by the test.
class SalidaMemoria : public brv::SalidaBruta {
public:
    explicit SalidaMemoria(QByteArray* destino, bool abreBien = true) : destino_(destino), abreBien_(abreBien) {}
    bool abrir() override
    {
        if (!abreBien_)
            error_ = QStringLiteral("Impresora no disponible");
        abierta_ = abreBien_;
        return abreBien_;
    }
    bool escribir(const QByteArray& bytes) override
    {
        if (alEscribir)
            alEscribir();
        *destino_ += bytes;
        return true;
    }
    bool cerrar() override
    {
        abierta_ = false;
        return true;
    }
    bool abierta() const override { return abierta_; }
    std::function<void()> alEscribir;

private:
    QByteArray* destino_;
    bool abreBien_;
    bool abierta_ = false;
};

// The company figures of the document print tests: euros as the main
// currency (pesetas at 166,386), two decimals for amounts, totals, quantities
// and discounts, whole pesetas and whole ticket quantities.
inline void FijarCifrasEuros()
{
    brv::MonedaPrincipal = 2;
    brv::CambioMonedaSecundaria = 166.386;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesPesetas = 0;
    brv::NumDecimalesTotalDocumento = 2;
    brv::NumDecimalesCantidades = 2;
    brv::NumDecimalesCantidadTicket = 0;
    brv::NumDecimalesDescuento = 2;
}

// Sales delivery note 123 of 14-03-2023 (2 x 10 of "Lavado" at 21 %: 24,20 in
// all) and sales invoice 8, whose first line refers to the note.
inline void FacturaDeAlbaran123(dao::Database& bd)
{
    Insertar(bd, "Cabecera Albaranes de Venta",
             {{"Numero", 123}, {"Fecha", QDateTime(QDate(2023, 3, 14), QTime())}, {"Moneda", 2}});
    Insertar(bd, "Lineas Albaranes de Venta",
             {{"Numero", 123}, {"Linea", 1}, {"Articulo", "L"}, {"Descripcion", "Lavado"}, {"Cantidad", 2},
              {"Precio", 10}, {"IVA", 21}});
    Insertar(bd, "Cabecera Facturas de Venta", {{"Numero", 8}, {"Moneda", 2}});
    Insertar(bd, "Lineas Facturas de Venta", {{"Numero", 8}, {"Linea", 1}, {"Articulo", "Albaran00123"}});
}

// The row of a page format of that kind (A4, a footer of 5 cm, a header of
// `altoCabecera` cm) with the values of `mas` over it.
inline void InsertarFormatoPagina(dao::Database& bd, int codigo, const QString& fichero, double altoCabecera,
                                  const QVariantMap& mas = {})
{
    QVariantMap fila = {{"Codigo", codigo}, {"Descripcion", fichero}, {"Fichero", fichero}, {"Ticket", false},
                        {"Alto", 29.7},     {"Alto Pie", 5},          {"Alto Cabecera", altoCabecera}, {"Ancho", 21}};
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        fila[it.key()] = it.value();
    Insertar(bd, "Formatos Impresion Documentos", fila);
}

// The row of a print element (size 10, black, left aligned, in that font)
// with the values of `mas` over it.
inline void InsertarElementoFormato(dao::Database& bd, int codigo, const QString& ubicacion, int linea,
                                    const QString& campo, double h, double v, const QString& fuente,
                                    const QVariantMap& mas = {})
{
    QVariantMap fila = {{"Codigo", codigo},   {"Ubicacion", ubicacion}, {"Linea", linea},  {"Campo", campo},
                        {"Horizontal", h},    {"Vertical", v},          {"Fuente", fuente}, {"Tamaño", 10},
                        {"Color", "Negro"},   {"Alineacion", "Izquierda"}};
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        fila[it.key()] = it.value();
    Insertar(bd, "Campos Impresion Documentos", fila);
}

class ConAjustesImpresora : public ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        limpiar();
    }
    void TearDown() override
    {
        limpiar();
        ConDialogos::TearDown();
    }
    static void tpv(const QString& clave, const QString& valor)
    {
        brv::GuardarConfiguracion(QStringLiteral("OpcionesTPV"), clave, valor);
    }
    static void puerto(const QString& nombre, const QString& dispositivo)
    {
        brv::GuardarConfiguracion(QStringLiteral("Puertos"), nombre, dispositivo);
    }

private:
    static void limpiar()
    {
        for (const char* s : {"OpcionesTPV", "Puertos", "Opciones", "tBai"})
            brv::BorrarConfiguracion(QString::fromUtf8(s));
        brv::FijarFabricaSalidaTicket({});
        brv::FijarEsperaPuertoTicket({});
        brv::FijarFuenteEstadoPuerto({});
    }
};

// Fixture: empty printer settings and a fresh company with its company
// record and the euro figures of FijarCifrasEuros.
class ConEmpresaImpresion : public ConAjustesImpresora {
protected:
    void SetUp() override
    {
        ConAjustesImpresora::SetUp();
        empresa = std::make_unique<EmpresaPrueba>();
        empresa->datosEmpresa();
        FijarCifrasEuros();
    }
    void TearDown() override
    {
        empresa.reset();
        ConAjustesImpresora::TearDown();
    }
    std::unique_ptr<EmpresaPrueba> empresa;
};

} // namespace pruebas
