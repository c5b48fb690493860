#pragma once
// Printing tests: the printer settings start empty for every test, and a
// raw output kept in memory stands in for a printer queue.

#include "apoyo/DialogosGuion.h"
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

} // namespace pruebas
