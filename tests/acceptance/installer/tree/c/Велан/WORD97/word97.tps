fixture file word97.tps
